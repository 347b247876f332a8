// The parsers of outside input as libFuzzer targets; FUZZ_TARGET chooses one. See tools/fuzz/run.

#include <cstdlib>

#include "config/CellFormats.h"
#include "config/Sheet.h"
#include "config/TableError.h"
#include "config/Term.h"
#include "engine/files/Atlas.h"
#include "features/login/servers/ServerList.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/net/Frame.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Markup.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

/// Calls `parse`, which may refuse its input with an `Error` and in no other way.
template <class Error, class Parse>
void mayRefuse(Parse parse) {
    try {
        parse();
    } catch (const Error&) {
    }
}

std::vector<Frame> framesOf(std::string_view stream, size_t pieceSize) {
    FrameReader reader;
    std::vector<Frame> frames;
    for (size_t at = 0; at < stream.size(); at += pieceSize) {
        reader.feed(stream.substr(at, pieceSize));
        while (auto frame = reader.next()) frames.push_back(std::move(*frame));
    }
    return frames;
}

void frames(std::string_view input) {
    require(framesOf(input, 1 + input.size() % 7) == framesOf(input, input.size()));
}

void richText(std::string_view input) {
    ui::newHtmlLabel(std::string(input), {.width = static_cast<float>(input.size() % 3 * 90)});
    require(markup::parse(HtmlUtil::escape(std::string(input)), {}).links.empty());
}

void cells(std::string_view input) {
    using namespace config;
    const auto parseWithEach = [input](auto... parsers) { (mayRefuse<TableError>([&] { parsers(input); }), ...); };
    parseWithEach(parseInt, parseReal, parseBool, parseInts, parseReals, parseTexts, parseTuples, parseItems, parseItem,
                  parsePoints, parsePoint, parseDate, parseDateRange, parseTime, parseAmount, parseJump, Term::parse,
                  [](std::string_view csv) { const Sheet sheet("fuzz.csv", csv); });
}

void serverList(std::string_view input) {
    if (const auto answer = login::parseServerList(input).answer) {
        answer->pickRecommendedServer();
        for (const ServerEntry& server : answer->list) login::openingDateOf(server);
    }
}

void atlas(std::string_view input) {
    const auto file = Files::getInstance().writableFolder() / "fuzz.plist";
    files::write(file, input);
    // Writes follow each other faster than the file system's clock, and an unchanged file is not parsed again.
    static int version = 0;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type(std::chrono::seconds(++version)));
    mayRefuse<std::runtime_error>([&] { Atlas::load(file); });
}

void (*chosen)(std::string_view) = nullptr;

}  // namespace

extern "C" {

int LLVMFuzzerInitialize(int*, char***) {
    const std::map<std::string, void (*)(std::string_view)> targets = {
        {"frames", frames}, {"richText", richText}, {"cells", cells}, {"serverList", serverList}, {"atlas", atlas},
    };
    const char* name = std::getenv("FUZZ_TARGET");
    chosen = targets.at(name ? name : "");
    LaunchOptions::getInstance().dataFolder = "user";
    return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    chosen({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
}
