#include <fmt/format.h>

#include "Target.h"
#include "base/Containers.h"
#include "base/Singleton.h"

namespace {

/// Targets travel to the reporter as counters of the run, named by this prefix and their place in `demands`.
constexpr std::string_view COUNTER_PREFIX = "target#";

struct Demand {
    Target target;
    bool timed = false;
    std::string relativeTo;
};

std::vector<Demand> demands;

void demand(benchmark::State& state, Demand added, double figure) {
    state.counters[fmt::format("{}{}", COUNTER_PREFIX, demands.size())] = figure;
    demands.push_back(std::move(added));
}

double perSecond(const std::string& unit) {
    return valueOr(std::map<std::string, double>{{"ms", 1e3}, {"us", 1e6}, {"ns", 1e9}}, unit, 1);
}

class TargetReporter : public benchmark::ConsoleReporter {
public:
    TargetReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown = runs;
        for (Run& run : shown) {
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            seconds_[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] = seconds;
            std::erase_if(run.counters, [&](const auto& counter) {
                if (!counter.first.starts_with(COUNTER_PREFIX)) return false;
                const Demand& asked = demands.at(std::stoul(counter.first.substr(COUNTER_PREFIX.size())));
                rows_.push_back({asked, asked.timed ? seconds : counter.second.value});
                return true;
            });
        }
        ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override {
        fmt::print("\n{:<72} {:>10} {:>10} {:>10}\n", "", "measured", "bare SDL", "at most");
        for (auto [asked, figure] : rows_) {
            if (!asked.relativeTo.empty()) {
                if (!seconds_.contains(asked.relativeTo)) continue;
                figure /= seconds_[asked.relativeTo];
            } else if (asked.timed) {
                figure *= perSecond(asked.target.unit);
            }
            const Target& goal = asked.target;
            const std::string bare = goal.bare ? fmt::format("{:.3g}", *goal.bare) : "";
            fmt::print("{:<72} {:>10.3g} {:>10} {:>10.3g} {}{}\n", goal.what, figure, bare, goal.atMost, goal.unit,
                       figure <= goal.atMost ? "" : "  SHORT");
        }
    }

private:
    std::vector<std::pair<Demand, double>> rows_;
    std::map<std::string, double> seconds_;
};

}  // namespace

void target(benchmark::State& state, const Target& target) {
    demand(state, {.target = target, .timed = true}, 0);
}

void target(benchmark::State& state, const Target& target, double figure) {
    demand(state, {.target = target}, figure);
}

void targetRelativeTo(benchmark::State& state, const Target& target, const std::string& other) {
    demand(state, {.target = target, .timed = true, .relativeTo = other}, 0);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Singletons::destroyAll();
}
