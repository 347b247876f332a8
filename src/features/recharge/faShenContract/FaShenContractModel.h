#pragma once

#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/zhanshen_contract.pb.h"
#include "tables/zhanshen_contract.h"
#include "ui/model/BaseModel.h"

/// The war-god contracts "战宠契约": the rows on sale and which of them the role holds, as the server last said.
class FaShenContractModel : public BaseModel, public Singleton<FaShenContractModel> {
public:
    using Row = gameconfig::zhanshen_contractRow;

    /// Every contract, by id.
    const std::vector<Row>& getQiYueConfig();
    void updataContractInfor(const moxproto::m_zhanshen_contract_info_toc& info);
    std::vector<int64_t> getHavenBuyList() const { return {contractInfor_.id().begin(), contractInfor_.id().end()}; }
    /// When the contract period ends, in server seconds; 0 for none.
    int64_t getSerTime() const { return contractInfor_.end_time(); }
    /// A contract below the highest held counts as held: it was raised to that one.
    bool isQiYueHavenBuy(int64_t id) const;
    /// 0 when none is held.
    int64_t getMaxQiYueHavenBuy() const;
    /// What buying the contract costs now: its deposit, less that of the highest held. Null for an unknown one.
    std::optional<int64_t> priceOf(int64_t id);

    Signal<> contractChanged;

private:
    moxproto::m_zhanshen_contract_info_toc contractInfor_;
    std::vector<Row> rows_;
};
