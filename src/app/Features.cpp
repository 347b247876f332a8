#include "app/Features.h"

#include "features/login/errorConsole/ErrorConsoleController.h"
#include "game/animation/AnimationManager.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/FeatureList.h"
#include "ui/Toolkit.h"

// Names the function that FEATURE_ENTRY(Controller) defines, so that this file needs no feature's header.
#define FEATURE(Controller)     \
    Feature {                   \
#Controller, [] {             \
            void start##Controller(); \
            start##Controller();      \
        } \
    }

void startCore() {
    // The toolkit, and the goods' cells that features share
    ui::init();
    GoodsItem::declareShownGrey();

    // Animations and scene elements
    AnimationManager::init();

    // The settings, which the login and the music read
    FEATURE(SettingController).start();

    // The login
    ErrorConsoleController::getInstance().init();
    FEATURE(LoginController).start();
}

void listFeatures() {
    // One line a feature, FEATURE(BagController), in the order in which they start.
    // clang-format off
    const std::vector<Feature> needrequire = {
        // The scene and what features share
        FEATURE(SceneController),
        FEATURE(RoleController),
        FEATURE(SkillController),
        FEATURE(SuitController),
        FEATURE(CombatController),
        FEATURE(BattleController),
        FEATURE(ConfigEventController),
        FEATURE(RechargeController),
        FEATURE(VipController),
        FEATURE(RankingController),
        FEATURE(SocialController),
        FEATURE(HongBaoController),

        // Inventory
        FEATURE(BagController),
        FEATURE(WornController),
        FEATURE(ItemUseController),
        FEATURE(AutoUseMedicalModule),
        FEATURE(ShopController),
        FEATURE(BagReactions),
        FEATURE(ExchangeShopController),
        FEATURE(DealController),
        FEATURE(DepotController),
        FEATURE(MaintainController),
        FEATURE(RecycleController),

        // Quests
        FEATURE(PlayerGuideModule),
        FEATURE(PlotGuideModule),
        FEATURE(NpcTalkController),
        FEATURE(NewerGuideController),
        FEATURE(RewardViewsController),
        FEATURE(MissionController),
        FEATURE(CollectController),
        FEATURE(BountyController),
        FEATURE(EscortController),
        FEATURE(TrialController),
        FEATURE(IdleExpController),
        FEATURE(BossListController),
        FEATURE(StatueController),
        FEATURE(MapController),

        // Chat
        FEATURE(ChatController),
        FEATURE(CmdController),

        // Main screen
        FEATURE(IconController),
        FEATURE(SkillBarController),
        FEATURE(MainUIController),

        // Mail
        FEATURE(MailController),

        // Instances
        FEATURE(BossController),
        FEATURE(DungeonController),
        FEATURE(DungeonPanelsController),
        FEATURE(SingleMapsController),
        FEATURE(ReliveController),
        FEATURE(WorldBossController),
        FEATURE(HeroTrialController),
        FEATURE(GodStoneFBController),
        FEATURE(FactionBossController),
        FEATURE(SoloController),
        FEATURE(TempleController),
        FEATURE(StarSoulController),
        FEATURE(TreasureHunterFBController),
        FEATURE(TreasureMapController),
        FEATURE(FieldBossController),
        FEATURE(InfiniteTowerController),
        FEATURE(WaveDungeonController),
        FEATURE(AdvanceBossController),
        FEATURE(CrossLotteryController),
        FEATURE(DungeonTipsController),

        // Bosses
        FEATURE(BossFBController),
        FEATURE(BossScoreController),
        FEATURE(HighExplosiveBossController),
        FEATURE(PersonalBossController),
        FEATURE(PrerogativeBossController),
        FEATURE(GradeBossController),
        FEATURE(FieldBossesController),
        FEATURE(RareBossController),
        FEATURE(ChuangshiBossController),
        FEATURE(TeamBossController),
        FEATURE(BossOfferedController),
        FEATURE(HallOfFameController),
        FEATURE(DaBaoNpcController),
        FEATURE(DaBaoOutlineController),

        // Equipment
        FEATURE(ForgeController),
        FEATURE(ComposeController),
        FEATURE(SmeltController),
        FEATURE(InheritController),
        FEATURE(JewelerController),
        FEATURE(GodStoneController),
        FEATURE(SlotGemsController),
        FEATURE(GemstoneController),
        FEATURE(HeirloomController),
        FEATURE(EquipAdvanceController),
        FEATURE(RizAvoEquipController),
        FEATURE(FactionController),
        FEATURE(FactionEquipController),
        FEATURE(HorcruxController),
        FEATURE(MagicSealController),

        // Growth
        FEATURE(AlchemistController),
        FEATURE(ArsenalController),
        FEATURE(BloodSystemController),
        FEATURE(CollegeController),
        FEATURE(DisillusionController),
        FEATURE(FairyController),
        FEATURE(GodOfWarController),
        FEATURE(GuZhouController),
        FEATURE(HatController),
        FEATURE(GuanWeiController),
        FEATURE(ShenQiController),

        // Guild
        FEATURE(FamilyController),
        FEATURE(FamilyNoteController),
        FEATURE(FamilySkillsController),
        FEATURE(FamilyMissionController),
        FEATURE(FamilySacrificeController),
        FEATURE(FamilyDecreeController),
        FEATURE(FamilyMapEnterController),
        FEATURE(FamilyMapController),
        FEATURE(FamilyTeamFightController),
        FEATURE(ChengZhanController),
        FEATURE(GuidePsController),

        // Marriage
        FEATURE(MarriageController),
        FEATURE(ChildrenController),

        // Activities
        FEATURE(ActivityController),
        FEATURE(ActivityPlayController),
        FEATURE(AchievementController),
        FEATURE(ActivityBoxController),
        FEATURE(AnswerController),
        FEATURE(ActivityShowController),
        FEATURE(FindTreasureController),
        FEATURE(HangupPracticeController),
        FEATURE(GuaJiParacticeController),
        FEATURE(FindBackController),

        // Welfare
        FEATURE(OpenServerGiftController),
        FEATURE(OnlineRewardController),
        FEATURE(OnlineLibaoController),
        FEATURE(CheckInController),
        FEATURE(IdleRewardController),
        FEATURE(QuanMinFuLiController),
        FEATURE(SevenDayLoginController),
        FEATURE(OpeningOffersController),
        FEATURE(GiftHallController),
        FEATURE(RankingRaceController),
        FEATURE(LoginWelfareController),
        FEATURE(ActCodeController),
        FEATURE(ResourceLoadingController),
        FEATURE(LoginGiftController),
        FEATURE(LevelRewardController),
        FEATURE(ContactGMController),
        FEATURE(AddGroupGiftsController),
        FEATURE(IosScoreController),
        FEATURE(CollectInfoController),
        FEATURE(BindAccountController),

        // Festival events
        FEATURE(MiscActivityController),
        FEATURE(HolidayRewardsController),
        FEATURE(HolidayLinksController),
        FEATURE(FlowersController),
        FEATURE(PrayerController),
        FEATURE(FireworksController),
        FEATURE(HuntsController),
        FEATURE(HolidayHudsController),
        FEATURE(SnowController),
        FEATURE(FeastController),

        // Cross-server events
        FEATURE(CrossConflictController),
        FEATURE(CrossFightController),
        FEATURE(CrossGVGController),
        FEATURE(CrossQualifyingController),
        FEATURE(Cs_FamilyBossController),
        FEATURE(CsShenlongController),
        FEATURE(MiJingShiLianController),

        // Cross-server play
        FEATURE(KuafuController),
        FEATURE(DominateController),
        FEATURE(ClimbTowerController),
        FEATURE(FactionWarController),
        FEATURE(GirlTipsController),
        FEATURE(KFEscortController),
        FEATURE(DevilIslandController),
        FEATURE(SecretScrollController),
        FEATURE(InviteController),
        FEATURE(BonfireController),
        FEATURE(OneVsOneController),
        FEATURE(BlessingController),
        FEATURE(BattleChestController),
        FEATURE(ThreeVsThreeController),

        // Events
        FEATURE(OpenServerActController),
        FEATURE(HeFuHuoDongController),
        FEATURE(RechargePacksController),
        FEATURE(FishingController),
        FEATURE(OpenRecycleController),
        FEATURE(BaiFuController),
        FEATURE(CelebrationController),
        FEATURE(JieRiController),
        FEATURE(NationalSigninController),
        FEATURE(FlowerEffectController),
        FEATURE(GameBoxController),
        FEATURE(BlackmarketController),
        FEATURE(BxActController),
        FEATURE(RizAvoJiangShiController),
        FEATURE(JuhuasuanController),
        FEATURE(KbZhiliController),
        FEATURE(CarnivalController),
        FEATURE(HonorRegressionController),
        FEATURE(JinJieRiController),
        FEATURE(HolidayCheerController),
        FEATURE(JieRiSellController),
        FEATURE(NewYearActivityController),
        FEATURE(LongdunActController),
        FEATURE(LotteryTowerController),
        FEATURE(LuckwheelController),
        FEATURE(ChongZhiHuiKuiController),
        FEATURE(DailyRechargeController),
        FEATURE(RechargeTabsController),
        FEATURE(DailyConsumeController),
        FEATURE(DiamondGetController),
        FEATURE(CornucopiaController),
        FEATURE(CsGroupBuyController),
        FEATURE(CrossConsumeController),
        FEATURE(CrossWheelController),
        FEATURE(FaShenContractController),
        FEATURE(DaySpecialController),
        FEATURE(FashionSellController),
        FEATURE(GiftGoldenFashionController),
        FEATURE(GrandTotalRechargeController),
        FEATURE(GodEquipsController),
        FEATURE(HongbaoTequanController),
        FEATURE(QuickUseController),
        FEATURE(HegemonController),
        FEATURE(CaishenController),
    };

    // These wait until all others have started, wherever they stand above, and then start in this order.
    const std::vector<std::string_view> startOrder = {
        "SystemController", "RoleController", "ShopController", "DepotController", "FindTreasureController",
        "RealmController", "WarOfCityController", "NewerGuideController", "ForgeController", "SkillController",
        "GodEquipsController", "ShenDianController", "GodStoneController", "WardrobeController", "KuafuController", "BossController", "SpecialRingController", "IosScoreController",
        "CollectInfoController",
    };
    // Those of the order that are not built yet. A feature that comes takes its place in the order: strike it here.
    const std::vector<std::string_view> expectedLater = {
        "SystemController",
        "RealmController",
        "WarOfCityController",
        "ShenDianController",
        "WardrobeController",
        "SpecialRingController",
    };
    // clang-format on

    FeatureList::getInstance().assign(needrequire, startOrder, expectedLater);
}
