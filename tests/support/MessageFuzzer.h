#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

/// Fills any message by reflection with what no sane server would send. The same seed gives the same values.
class MessageFuzzer {
public:
    enum class Style {
        Lowest,      ///< the most negative numbers, empty texts, lists of one
        Highest,     ///< the largest numbers, very long texts and lists
        Ones,        ///< 1 everywhere, which gets past most checks
        Mixed,       ///< small numbers, known and unknown ids, extremes and markup, at random
        BrokenText,  ///< as Mixed, with texts that are not UTF-8
        OneExtreme   ///< as Ones, with known ids where a field names them, but one number at an extreme (`aimAt`)
    };

    /// Ids that the tables know, by what a field's name says it holds. Collected once, as the tables are large.
    struct KnownIds {
        static KnownIds fromTables();
        std::vector<std::int64_t> maps, monsters, items;
    };

    MessageFuzzer(std::uint64_t seed, const KnownIds& known) : random_(seed), known_(known) {}

    /// The fields that report success say so, or the handler would look no further.
    void fill(google::protobuf::Message& message, Style style, int depth = 0);

    /// Makes the reply a refusal with this code. False when it has no way to say so.
    static bool refuse(google::protobuf::Message& reply, int code);

    /// For `Style::OneExtreme`: the numbers of the next fills, counted from 0 in the order filled, take 1 or a known
    /// id, but the number `index` takes `value`.
    void aimAt(int index, std::int64_t value) {
        aim_ = index;
        extreme_ = value;
        numbers_ = 0;
    }
    /// The numbers that the fills since `aimAt` have set, and whether the one aimed at was one of 32 bits (which holds
    /// a wider extreme as its own lowest or highest).
    int numbersFilled() const { return numbers_; }
    bool aimedAtNarrow() const { return aimedAtNarrow_; }

    std::string cut(const std::string& body);
    std::string corrupt(std::string body);

private:
    using Field = google::protobuf::FieldDescriptor;

    void put(google::protobuf::Message& message, const Field& field, Style style, int depth);
    int listLength(Style style, int depth);
    std::int64_t number(const Field& field, Style style);
    const std::vector<std::int64_t>& knownIds(const std::string& name) const;
    std::string text(Style style);
    std::size_t below(std::size_t limit) { return limit == 0 ? 0 : random_() % limit; }

    std::mt19937_64 random_;
    const KnownIds& known_;
    int aim_ = -1;
    int numbers_ = 0;
    std::int64_t extreme_ = 0;
    bool aimedAtNarrow_ = false;
};
