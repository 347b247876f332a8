// The parsers of outside input as libFuzzer targets; FUZZ_TARGET chooses one. See tools/fuzz/run.

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "app/update/ClientVersion.h"
#include "app/update/UpdateService.h"
#include "config/CellFormats.h"
#include "config/Sheet.h"
#include "config/TableError.h"
#include "config/Term.h"
#include "engine/files/Atlas.h"
#include "features/login/QRAccountInfo.h"
#include "features/login/servers/ServerList.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/formats/Archive.h"
#include "platform/formats/Digest.h"
#include "platform/formats/Documents.h"
#include "platform/formats/PackageManifest.h"
#include "platform/net/Frame.h"
#include "platform/window/Image.h"
#include "ui/layout/LayoutStore.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Markup.h"

namespace {

// Aborts in each build, unlike `assert`, and libFuzzer reports the abort as a crash.
void require(bool condition) {
    if (!condition) std::abort();
}

/// Calls `parse`, which may refuse its input with an `Error` and in no other way.
template <class Error, class Parse>
void mayRefuse(Parse parse) {
    // An exception of another type goes on uncaught, which libFuzzer also reports.
    try {
        parse();
    } catch (const Error&) {
    }
}

// Feeds the stream in pieces of `pieceSize` bytes, the last one possibly shorter, and drains the
// reader after each. The size must be above 0 unless the stream is empty, or the loop would not
// advance.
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
    // How a stream is cut must not change its frames. The pieces are 1 to 7 bytes long: 10 bytes
    // give 1 + 3 = 4, so 4, 4 and 2 are compared with all 10 at once. An empty input passes size
    // 0, but then the loop never runs.
    require(framesOf(input, 1 + input.size() % 7) == framesOf(input, input.size()));
}

void richText(std::string_view input) {
    // The width is 0, 90 or 180 by the input's size: 4 bytes give 90, 5 give 180.
    ui::newHtmlLabel(HtmlUtil::fromServer(input), {.width = static_cast<float>(input.size() % 3 * 90)});
    // Escaped text must read as plain text, so nothing in the input may become a link.
    require(markup::parse(HtmlUtil::escape(input).str(), {}).links.empty());
}

void cells(std::string_view input) {
    using namespace config;
    // Each parser gets the whole input under a `mayRefuse` of its own, so that one refusal does
    // not keep the later ones from running.
    const auto parseWithEach = [input](auto... parsers) { (mayRefuse<TableError>([&] { parsers(input); }), ...); };
    parseWithEach(parseInt, parseReal, parseBool, parseInts, parseReals, parseTexts, parseTuples, parseItems, parseItem,
                  parsePoints, parsePoint, parseDate, parseDateRange, parseTime, parseAmount, parseJump, Term::parse,
                  [](std::string_view csv) { const Sheet sheet("fuzz.csv", csv); });
}

void serverList(std::string_view input) {
    if (const auto answer = login::parseServerList(input).answer) {
        // The results are dropped: what counts is that a list which parsed can also be used
        // without a crash.
        answer->pickRecommendedServer();
        for (const ServerEntry& server : answer->list) login::openingDateOf(server);
    }
}

/// A file of the writable folder that holds `input`, with a time of its own.
std::filesystem::path written(const char* name, std::string_view input) {
    auto file = Files::getInstance().writableFolder() / name;
    files::write(file, input);
    // Writes follow each other faster than the file system's clock, and an unchanged file is not parsed again.
    static int version = 0;
    // Set after the write, which would put the current time back. The times run 1 s, 2 s, 3 s from
    // the clock's epoch, so no two runs in a process share one.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type(std::chrono::seconds(++version)));
    return file;
}

void atlas(std::string_view input) {
    const auto file = written("fuzz.plist", input);
    mayRefuse<std::runtime_error>([&] { Atlas::load(file); });
}

/// The PNG and JPEG decoders, chosen by the file's first byte.
void pictures(std::string_view input) {
    const auto file = written("fuzz.picture", input);
    mayRefuse<std::runtime_error>([&] {
        const Image image = Image::load(file);
        // Four bytes a pixel: 3 by 2 needs 24. Starting from `size_t{4}` keeps the product from
        // overflowing in a narrower type.
        require(image.width >= 1 && image.height >= 1 && image.bytes.size() == size_t{4} * image.width * image.height);
    });
}

void layouts(std::string_view input) {
    LayoutStore& store = LayoutStore::getInstance();
    // No `mayRefuse` here: a layout that cannot be read must not throw, neither when defined nor
    // when viewed.
    store.define("Fuzz", input);
    store.view("Fuzz");
    store.view("Fuzz.row");
}

/// The small documents of an update: del.xml, config/Version.json and config/device.json.
void smallDocuments(std::string_view input) {
    // Malformed JSON must come back as a value, since an exception would end the run. `textOf` is
    // then called on objects only.
    const nlohmann::json json = documents::parseJson(input);
    if (json.is_object()) {
        parseVersion(documents::textOf(json, "currentVersion"));
        documents::textOf(json, "gameVersionInfo");
    }
    if (json.is_array()) {
        for (const auto& device : json) {
            if (device.is_object()) documents::textOf(device, "facno");
        }
    }
    pugi::xml_document list;
    // The result is not tested because pugixml stays usable after a failed parse: a missing root
    // has no children, and a missing attribute reads as empty text.
    list.load_buffer(input.data(), input.size());
    for (const auto& file : list.child("root").children()) files::isContained(file.attribute("name").value());
}

void versionHeaders(std::string_view input) {
    const updateService::Plan plan = updateService::readPlan(updateService::parseHttpHeads(input));
    // A hot update names where packages come from and a path for the platform; that path must be
    // empty or stay inside its folder.
    if (plan.kind == updateService::Plan::Kind::HotUpdate) {
        require(plan.packageBase.ends_with("hotupdate/"));
        require(plan.platformPath.empty() || files::isContained(plan.platformPath));
    }
    parseBuild(input);
}

void qrStrings(std::string_view input) {
    const QRAccountInfo info = QRAccountInfo::parse(input);
    // The token is a part of the input, so a longer one would hold bytes that were never there.
    require(info.token.size() <= input.size());
}

void zipArchives(std::string_view input) {
    const auto zip = written("fuzz.zip", input);
    const auto folder = Files::getInstance().writableFolder() / "unpacked";
    // The limit of 1 << 20 bytes, 1 MiB, keeps a small archive from unpacking into a huge one.
    mayRefuse<std::runtime_error>([&] { archive::unpack(zip, folder, "last", {.maxTotalBytes = 1 << 20}); });
    // Also reached after a refusal, so that what a half-unpacked archive left does not meet the
    // next input.
    std::filesystem::remove_all(folder);
}

void manifests(std::string_view input) {
    // Made once a process, so that signing and reading use the same pair in each run.
    static const signature::KeyPair keys = signature::generateKeys();
    // Half the inputs are signed as they stand, so that the fields are read too.
    const std::string text = input.size() % 2
                                 ? std::string(input)
                                 : fmt::format("{}\nsignature: {}\n", input, signature::sign(input, keys.privateKey));
    // An input of 5 bytes is read as it stands, one of 6 with a valid signature added. A signed
    // text may still be refused, but an accepted manifest must have a name.
    if (const auto manifest = PackageManifest::readSigned(text, keys.publicKey)) require(!manifest->name.empty());
}

// Set once by `LLVMFuzzerInitialize`, which libFuzzer calls before the first input.
void (*chosen)(std::string_view) = nullptr;

}  // namespace

extern "C" {

int LLVMFuzzerInitialize(int*, char***) {
    const std::map<std::string, void (*)(std::string_view)> targets = {
        {"frames", frames},
        {"richText", richText},
        {"cells", cells},
        {"serverList", serverList},
        {"atlas", atlas},
        {"pictures", pictures},
        {"layouts", layouts},
        {"documents", smallDocuments},
        {"versionHeaders", versionHeaders},
        {"qrStrings", qrStrings},
        {"zipArchives", zipArchives},
        {"manifests", manifests},
    };
    const char* name = std::getenv("FUZZ_TARGET");
    // `at` throws for a name that is not in the table, so a mistyped target stops the run at its
    // start.
    chosen = targets.at(name ? name : "");
    LaunchOptions::getInstance().dataFolder = "user";
    return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The view borrows libFuzzer's buffer, which has no terminating zero and is valid for this
    // call only; a target must not keep it.
    chosen({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
}
