/*
 * Carries each benchmark's targets from its function to the closing table. target() and
 * targetRelativeTo() store a row in demands and leave its index in the state's counters;
 * TargetReporter finds that index in the finished run, fills in the figure and keeps the row, with
 * the run's seconds per iteration, in a TargetTable. A table can pass between processes through
 * write() and read(). Unit conversion and division by another benchmark's time wait until table(),
 * when the seconds of the runs are together.
 */
#include "TargetTable.h"

#include <fmt/format.h>

#include <istream>
#include <ostream>
#include <sstream>

#include "base/Containers.h"

namespace {

/// Targets travel to the reporter as counters of the run, named by this prefix and their place in `demands`.
constexpr std::string_view COUNTER_PREFIX = "target#";

// Only grows: the library may call a benchmark several times while it settles the iteration count,
// and each call adds its rows, of which only those whose index a reported run carries are used.
std::vector<TargetRow> demands;

void demand(benchmark::State& state, TargetRow added) {
    // The size before the push is the new row's index, and the figure is read before the row is
    // moved from.
    state.counters[fmt::format("{}{}", COUNTER_PREFIX, demands.size())] = added.figure;
    demands.push_back(std::move(added));
}

// What seconds are multiplied by: 0.002 s is 2 in "ms". Any other unit, "s" among them, gives 1.
double perSecond(const std::string& unit) {
    return valueOr(std::map<std::string, double>{{"ms", 1e3}, {"us", 1e6}, {"ns", 1e9}}, unit, 1);
}

// Only the function and its arguments, such as "Name/8", so that targetRelativeTo() can name a
// benchmark without the library's other suffixes.
std::string nameOf(const benchmark::BenchmarkReporter::Run& run) {
    return run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
}

class TargetReporter : public benchmark::ConsoleReporter {
public:
    TargetReporter(size_t nameWidth, bool header) : ConsoleReporter(OO_None), nameWidth_(nameWidth), header_(header) {}

    bool ReportContext(const Context& context) override {
        if (header_) return ConsoleReporter::ReportContext(context) && widen();
        // The base call still sets up the column width, so it runs with its description of the
        // machine sent to a stream that nobody reads. The old stream is put back before that one
        // is destroyed.
        std::ostringstream unseen;
        std::ostream& errors = GetErrorStream();
        SetErrorStream(&unseen);
        ConsoleReporter::ReportContext(context);
        SetErrorStream(&errors);
        // Set after the base call, which clears it; ReportRuns() then prints no column headings.
        printed_header_ = true;
        return widen();
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown = runs;
        for (Run& run : shown) {
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            report_.seconds[nameOf(run)] = seconds;
            // The predicate also collects the row: "target#12" leads to demands[12]. Removing the
            // counter keeps it out of the printed line.
            std::erase_if(run.counters, [&](const auto& counter) {
                if (!counter.first.starts_with(COUNTER_PREFIX)) return false;
                TargetRow row = demands.at(std::stoul(counter.first.substr(COUNTER_PREFIX.size())));
                row.figure = row.timed ? seconds : counter.second.value;
                report_.rows.push_back(std::move(row));
                return true;
            });
        }
        ConsoleReporter::ReportRuns(shown);
    }

    TargetTable report_;

private:
    bool widen() {
        name_field_width_ = std::max(name_field_width_, nameWidth_);
        return true;
    }

    size_t nameWidth_;
    bool header_;
};

std::string figureOrBlank(const std::optional<double>& figure, double scale = 1) {
    return figure ? fmt::format("{:.3g}", *figure * scale) : "";
}

}  // namespace

void target(benchmark::State& state, const Target& target) {
    demand(state, {.target = target, .timed = true});
}

void target(benchmark::State& state, const Target& target, double figure) {
    demand(state, {.target = target, .figure = figure});
}

void targetRelativeTo(benchmark::State& state, const Target& target, const std::string& other) {
    demand(state, {.target = target, .timed = true, .relativeTo = other});
}

std::string TargetTable::table() const {
    std::string out =
        fmt::format("\n{:<72} {:>10} {:>10} {:>10} {:>10}\n", "", "measured", "bare SDL", "M instr.", "at most");
    for (const TargetRow& row : rows) {
        double figure = row.figure;
        if (!row.relativeTo.empty()) {
            const auto other = seconds.find(row.relativeTo);
            if (other == seconds.end()) continue;
            // A ratio of seconds needs no unit factor: 0.0011 s against 0.001 s shows 1.1.
            figure /= other->second;
        } else if (row.timed) {
            figure *= perSecond(row.target.unit);
        }
        const Target& goal = row.target;
        out += fmt::format("{:<72} {:>10.3g} {:>10} {:>10} {:>10.3g} {}{}\n", goal.what, figure,
                           figureOrBlank(goal.bare), figureOrBlank(goal.instructions, 1e-6), goal.atMost, goal.unit,
                           figure <= goal.atMost ? "" : "  SHORT");
    }
    return out;
}

namespace {

std::string written(const std::optional<double>& figure) {
    // 17 significant digits bring a double back unchanged.
    return figure ? fmt::format("{:.17g}", *figure) : "-";
}

std::string readText(const std::string& line) {
    return line.substr(1);
}

/// A figure that every record holds: a missing one ("-") is a malformed record, and throws as any other text would.
double readNumber(const std::string& text) {
    return std::stod(text);
}

std::optional<double> readFigure(const std::string& text) {
    if (text == "-") return {};
    return readNumber(text);
}

}  // namespace

// A row's fields, or a benchmark's name and seconds, one to a line, each record ended by an empty line; a text
// begins with "=", so that an empty one is not read as the record's end, and may hold any character but a line's end.
void TargetTable::write(std::ostream& out) const {
    for (const TargetRow& row : rows) {
        const Target& goal = row.target;
        out << "row\n"
            << '=' << goal.what << '\n'
            << written(goal.atMost) << '\n'
            << '=' << goal.unit << '\n'
            << written(goal.bare) << '\n'
            << written(goal.instructions) << '\n'
            << written(row.figure) << '\n'
            << row.timed << '\n'
            << '=' << row.relativeTo << "\n\n";
    }
    for (const auto& [name, took] : seconds) out << "seconds\n=" << name << '\n' << written(took) << "\n\n";
}

void TargetTable::read(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // A record counts only once its empty line is read, so one cut short at the end of the
        // file is dropped, as is one of another length or kind.
        if (!line.empty()) {
            lines.push_back(std::move(line));
            continue;
        }
        if (lines.size() == 9 && lines[0] == "row") {
            rows.push_back({.target = {.what = readText(lines[1]),
                                       .atMost = readNumber(lines[2]),
                                       .unit = readText(lines[3]),
                                       .bare = readFigure(lines[4]),
                                       .instructions = readFigure(lines[5])},
                            .figure = readNumber(lines[6]),
                            .timed = lines[7] == "1",
                            .relativeTo = readText(lines[8])});
        } else if (lines.size() == 3 && lines[0] == "seconds") {
            // Rows are appended, but a name already present has its seconds replaced.
            seconds[readText(lines[1])] = readNumber(lines[2]);
        }
        lines.clear();
    }
}

TargetTable runBenchmarksHere(size_t nameWidth, bool header) {
    TargetReporter reporter(nameWidth, header);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return std::move(reporter.report_);
}
