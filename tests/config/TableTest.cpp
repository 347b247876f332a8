/*
 * Pins down how table text becomes rows and cells, and which mistakes are refused with what
 * message. The tests work on three levels: a table given new text by substitute, a file written to
 * the download folder and loaded from there, and a Sheet made straight from a string. Rows in
 * messages are counted from 1 with the three header rows included, so the first row of data is row
 * 4.
 */
#include <gmock/gmock.h>

#include "config/Sheet.h"
#include "config/TableError.h"
#include "platform/Files.h"
#include "support/Sandbox.h"
#include "tables/activityIcons2.h"
#include "tables/cdType.h"
#include "tables/errorCode.h"
#include "tables/market.h"
#include "tables/misc_config.h"

namespace config {
namespace {

using namespace gameconfig;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Table, KeepsEveryRowInOrderAndTheLaterOfTwoKeysWins) {
    // The key 7 comes twice, and the last row goes beyond 32 bits in both columns, so keys and
    // values must stay 64 bits wide.
    substitute(cdType, "type,cd\n7,1\n0,2\n-3,3\n7,4\n9000000000,-9000000001\n");

    std::vector<int64_t> walked;
    for (auto row : cdType()) walked.push_back(row.cd());
    EXPECT_EQ(walked, (Tuple{1, 2, 3, 4, -9000000001}));
    EXPECT_EQ(cdType().allcount(), 5);
    // By key the later row with 7 answers, while walking the table and atRowNumber still give the
    // earlier one.
    EXPECT_EQ(cdType().at(7).cd(), 4);
    // Row numbers start at 1 here, so with five rows 6 is the first that throws.
    EXPECT_EQ(cdType().atRowNumber(1).cd(), 1);
    EXPECT_TRUE(cdType().contains(0) && cdType().contains("-3") && cdType().contains(9000000000));
    EXPECT_FALSE(cdType().find(1));
    EXPECT_THAT([] { cdType().at(1); }, ThrowsMessage<TableError>(HasSubstr("cdType.csv has no row with the key 1")));
    EXPECT_THROW(cdType().atRowNumber(6), TableError);
}

TEST(Table, TextsKeepBlanksQuotesCommasAndLineBreaks) {
    // The first row has a comma, doubled quotes and a line break inside quotes and ends in \r\n;
    // the empty line after it is not a row.
    substitute(misc_config, "key,value,comment\nprice,\" {gold,5} \",\"a, \"\"b\"\"\n c\"\r\n\n007, 12 , d \n");

    EXPECT_EQ(misc_config().at("price").comment(), "a, \"b\"\n c");
    EXPECT_EQ(misc_config().at("price").value().asAmount(), (Amount{"gold", 5}));
    EXPECT_EQ(misc_config().at("007").comment(), " d ");
    // Blanks around an unquoted cell are kept when it is read as text, as in " d ", but do not
    // disturb reading " 12 " as a number.
    EXPECT_EQ(misc_config().at("007").value().asInt(), 12);
    // These keys are texts, so the number 7 does not find "007".
    EXPECT_FALSE(misc_config().contains(7));
    // The text above has a single header line, yet its first data row is reported as row 4, as it
    // would be in a file with three.
    EXPECT_THAT([] { misc_config().at("price").value().asInt(); },
                ThrowsMessage<TableError>(HasSubstr("misc_config.csv, row 4, column value")));
}

TEST(Table, AbsentCellsDifferFromEmptyAndZeroOnes) {
    // Row 1 has a quoted empty text, which is present; row 2 leaves its cells bare and row 3 ends
    // early, and both of those read as absent.
    substitute(activityIcons2, "id,openlv,proxy\n1,0,\"\"\n2,,\n3\n");

    EXPECT_EQ(activityIcons2().at(1).openlv(), 0);
    EXPECT_FALSE(activityIcons2().at(1).cell("proxy").isAbsent());
    for (const int id : {2, 3}) {
        const auto row = activityIcons2().at(id);
        EXPECT_EQ(row.openlv(), std::nullopt);
        EXPECT_TRUE(row.cell("proxy").isAbsent());
        EXPECT_EQ(row.proxy(), "");
        // The substituted text has no weight column at all, and the accessor falls back to 0.
        EXPECT_EQ(row.weight(), 0);
    }
}

TEST(Table, NumberedColumnsAreReadByNumber) {
    substitute(market, "Type,name1,name15,type2\n1,first,last,5|6\n");
    const auto row = market().at(1);

    EXPECT_EQ(row.name(1), "first");
    // nameColumns is the highest number, 15 here, and that number is still valid.
    EXPECT_EQ(row.name(row.nameColumns), "last");
    EXPECT_EQ(row.type(2), (Tuple{5, 6}));
    // 2 is within the range but has no column in this text, while 0 and 16 lie outside it; all of
    // them read as empty rather than throw.
    EXPECT_EQ(row.name(0) + row.name(2) + row.name(16), "");
}

TEST(Table, ADownloadedFileWinsAndItsColumnsAreMatchedByName) {
    const auto download = [](std::string_view csv) {
        files::write(Files::getInstance().downloadFolder() / "tables/core/errorCode.csv", csv);
    };
    // The file starts with a byte order mark, has two unnamed columns, lacks macro and brings a
    // column that the accessors do not know. None of this shifts codeReason, and the added column
    // can still be read by name.
    download(
        "\xEF\xBB\xBF"
        "codeId,,codeReason,,added\nint,int,text,int,bool\n,,,,\n4,1,新的,2,true\n#end,1\n");
    EXPECT_EQ(errorCode().at(4).codeReason(), "新的");
    EXPECT_EQ(errorCode().at(4).macro(), "");
    EXPECT_TRUE(errorCode().at(4).cell("added").asBool());

    download("codeId,codeReason\nint,text\n,\n#end,0\n");
    // The new file has no rows, but the table already loaded still shows its one; the new file is
    // seen after the restart below.
    EXPECT_EQ(errorCode().allcount(), 1) << "a loaded table stays for the run";
    restartProcess();
    EXPECT_TRUE(errorCode().empty());
}

TEST(Table, AFileCutShortIsRefused) {
    // The second row spans two lines inside its quotes, so the closing row has to count rows, 2,
    // and not the 3 lines.
    const std::string header = "id,name\nint,text\nKey,Shown\n", rows = "1,木剑\n2,\"铁\n剑\"\n";
    const auto loads = [](const std::string& csv) {
        files::write(Files::getInstance().downloadFolder() / "tables/cut.csv", csv);
        return Sheet::load("tables/cut.csv")->rowCount();
    };
    // Empty lines after the closing row are allowed; a further row of data is not, as the last
    // case below shows.
    EXPECT_EQ(loads(header + rows + "#end,2\n\n"), 2);
    EXPECT_EQ(loads("id\nint\nKey\n#end,0\n"), 0);
    const std::pair<std::string, const char*> cases[] = {
        {header + rows, "the table is cut short: the closing row \"#end,2\" is missing"},
        {header + "1,木剑\n", "the table is cut short"},
        {header + rows + "#end,3\n", "the closing row counts 3 rows, but 2 are there"},
        {header + rows + "#end\n", "the closing row does not count the rows"},
        {header + "1,木剑\n#end,1\n2,铁剑\n", "a row follows the closing row"},
    };
    for (const auto& [csv, error] : cases) {
        EXPECT_THAT([&] { loads(csv); }, ThrowsMessage<TableError>(HasSubstr(error))) << csv;
    }
    // The closing row is demanded when a file is loaded, not when a Sheet is made from a string.
    EXPECT_EQ(Sheet("inline.csv", header + "1,木剑\n").rowCount(), 1) << "a test's own text may leave it out";
}

TEST(Table, ACellLikeTheOneAboveItReadsAsItsOwn) {
    // The gifts repeat, change, go missing and come back, so a value shared with or carried over
    // from the row above would show. Row 5 must read as absent although row 4 has 6|2.
    const Sheet sheet("a.csv",
                      "id,gift,note\nint,items,text\nKey,,\n1,5|1,x\n2,5|1,x\n3,5|1,\n4,6|2,x\n5,,x\n6,6|2,\"\"\n");
    std::vector<std::string> seen;
    for (uint32_t row = 0; row < sheet.rowCount(); ++row) {
        const auto shown = [&](uint32_t column) {
            const Cell cell = sheet.cell(row, column);
            // Absent cells show as a dash and empty texts as a pair of brackets, since asText
            // alone would not tell them apart.
            return cell.isAbsent() ? std::string("-") : "[" + cell.asText() + "]";
        };
        seen.push_back(shown(1) + shown(2));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"[5|1][x]", "[5|1][x]", "[5|1]-", "[6|2][x]", "-[x]", "[6|2][]"}));
    EXPECT_EQ(sheet.cell(1, 1).asItems(), (std::vector<Item>{{5, 1}}));
}

TEST(Table, AMalformedFileNamesRowAndColumn) {
    const std::string header = "id,gift\nint,items\nKey,Reward\n";
    // In the third case 5|x stands in a text column too, where it is fine; the fault is reported
    // only for the gift column of row 5.
    const std::pair<std::string, const char*> cases[] = {
        {header + "1,5|1\n2,\"{5,1\"\n", "row 5, column gift: brackets"},
        {header + "1,5|1\n2,5|1\n3,5|x\n", "row 6, column gift"},
        {"id,note,gift\nint,text,items\n,,\n1,5|x,5|1\n2,5|x,5|x\n", "row 5, column gift"},
        {header + "1.5,5|1\n", "row 4, column id: '1.5' is not a whole number"},
        {header + ",5|1\n", "row 4, column id: the key is missing"},
        {header + "1,5,1\n", "row 4, column 3: the row is longer"},
        {header + "1,\"5|1\n", "row 4, column gift: a quote"},
        {"id,gift\nint,loot\n,\n", "row 2, column gift: unknown type"},
        {"id,gift\nint\n,\n", "row 2, column gift: the type is missing"},
        {"id,id\nint,int\n,\n", "row 1, column 2: 'id' names two"},
        {"", "row 1, column 1: the three header rows"},
    };
    for (const auto& [csv, error] : cases) {
        EXPECT_THAT([&] { Sheet("a.csv", csv); }, ThrowsMessage<TableError>(HasSubstr(std::string("a.csv, ") + error)));
    }
    EXPECT_THAT([] { Sheet::load("tables/none.csv"); }, ThrowsMessage<TableError>(HasSubstr("tables/none.csv")));
}

}  // namespace
}  // namespace config
