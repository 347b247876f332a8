/*
 * Parses CSV text with libcsv and passes fields and row ends to a listener as they are met. The
 * parser's callbacks reach the listener through a relay, which keeps an exception until the parser
 * has been freed and then lets it out.
 */
#include "config/Csv.h"

#include <csv.h>

#include <exception>

namespace config {
namespace {

/// Carries the listener through libcsv, and holds back its exceptions, which must not cross the C frames.
struct Relay {
    CsvListener& listener;
    std::exception_ptr failure;

    template <class Call>
    static void forward(void* context, Call call) {
        auto& relay = *static_cast<Relay*>(context);
        // libcsv parses on after a failure, so later events are dropped and the first exception is
        // the one reported.
        if (relay.failure) return;
        try {
            call(relay.listener);
        } catch (...) {
            relay.failure = std::current_exception();
        }
    }

    static void field(void* data, size_t size, void* context) {
        forward(context, [=](CsvListener& listener) {
            listener.onField(data ? std::optional(std::string_view(static_cast<char*>(data), size)) : std::nullopt);
        });
    }

    static void rowEnd(int /*terminator*/, void* context) {
        forward(context, [](CsvListener& listener) { listener.onRowEnd(); });
    }
};

}  // namespace

bool readCsv(std::string_view csv, CsvListener& listener) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (csv.starts_with(BYTE_ORDER_MARK)) csv.remove_prefix(BYTE_ORDER_MARK.size());

    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL);
    // By default libcsv trims spaces and tabs around unquoted fields; here no byte counts as a
    // space.
    csv_set_space_func(&parser, [](unsigned char) { return 0; });
    Relay relay{listener, nullptr};
    // csv_fini delivers a last row that has no line break, and fails on an open quote.
    const bool wellFormed =
        csv_parse(&parser, csv.data(), csv.size(), Relay::field, Relay::rowEnd, &relay) == csv.size() &&
        csv_fini(&parser, Relay::field, Relay::rowEnd, &relay) == 0;
    csv_free(&parser);

    if (relay.failure) std::rethrow_exception(relay.failure);
    return wellFormed;
}

}  // namespace config
