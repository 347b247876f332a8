/*
 * Keeps the chat emoticons in a constant table, hands them out in picker order or by key, and
 * builds the names of their animation frames.
 */
#include "config/fixed/ExpressionConfig.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Numbers run from 1 to 36 without gaps, in row order. Animations of up to 17 frames show each
// frame for 0.2 seconds, those of 28 or more for 0.1: 7 frames take 1.4 seconds, 39 take 3.9.
constexpr Expression EXPRESSIONS[] = {
    {"$β", 1, 7, 1.4, "坏笑"},   {"$γ", 2, 5, 1, "微笑"},     {"$δ", 3, 2, 0.4, "撇嘴"},   {"$ε", 4, 4, 0.8, "色"},
    {"$ζ", 5, 9, 1.8, "得意"},   {"$η", 6, 39, 3.9, "傲慢"},  {"$θ", 7, 7, 1.4, "流泪"},   {"$ι", 8, 9, 1.8, "嘘"},
    {"$κ", 9, 2, 0.4, "呲牙"},   {"$λ", 10, 2, 0.4, "奋斗"},  {"$μ", 11, 2, 0.4, "可怜"},  {"$Γ", 12, 14, 2.8, "委屈"},
    {"$Δ", 13, 7, 1.4, "晕"},    {"$Θ", 14, 1, 0.2, "衰"},    {"$Λ", 15, 29, 2.9, "擦汗"}, {"$Μ", 16, 17, 3.4, "惊恐"},
    {"$ξ", 17, 3, 0.6, "可爱"},  {"$π", 18, 28, 2.8, "鼓掌"}, {"$ρ", 19, 2, 0.4, "疑问"},  {"$σ", 20, 12, 2.4, "吐"},
    {"$τ", 21, 13, 2.6, "害羞"}, {"$υ", 22, 2, 0.4, "白眼"},  {"$φ", 23, 2, 0.4, "鄙视"},  {"$χ", 24, 3, 0.6, "敲打"},
    {"$ψ", 25, 31, 3.1, "抠鼻"}, {"$ω", 26, 7, 1.4, "折磨"},  {"$Ν", 27, 43, 4.3, "发怒"}, {"$Ξ", 28, 13, 2.6, "阴险"},
    {"$Π", 29, 2, 0.4, "亲亲"},  {"$Ρ", 30, 2, 0.4, "偷笑"},  {"$Σ", 31, 11, 2.2, "难过"}, {"$Τ", 32, 9, 1.8, "心碎"},
    {"$Υ", 33, 2, 0.4, "胜利"},  {"$Φ", 34, 2, 0.4, "强"},    {"$Ψ", 35, 3, 0.6, "弱"},    {"$Ω", 36, 2, 0.4, "抱拳"},
};

}  // namespace

std::string Expression::frameName(int frame) const {
    // Frame 2 of emoticon 3 is "3/1002.png": a fixed 1, then the frame padded to three digits.
    return fmt::format("{}/1{:03}.png", number, frame);
}

std::span<const Expression> ExpressionKeyConfig() {
    return EXPRESSIONS;
}

const Expression* ExpressionConfig(std::string_view key) {
    const auto* found = std::ranges::find(EXPRESSIONS, key, &Expression::key);
    return found == std::end(EXPRESSIONS) ? nullptr : found;
}
