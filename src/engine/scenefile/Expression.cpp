/*
 * Evaluates the {expressions} in a text, reading and computing in one pass without building a
 * tree. Substitute cuts out what stands between braces and gives it to an Evaluator, whose methods
 * descend from the loosest operator to the tightest: Choice, Comparison, Sum, Product, Factor.
 * Each takes its part from the front of m_rest and returns a text, so the order in which they call
 * each other is the precedence. A fault is thrown as std::invalid_argument and quotes the whole
 * expression.
 */
#include "engine/scenefile/Expression.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "base/Text.h"

namespace tw {
namespace {

/// Every value is a text, and is read as a number where arithmetic needs one.
class Evaluator {
public:
    Evaluator(std::string_view source, const NameLookup& lookup) : m_source(source), m_rest(source), m_lookup(lookup) {}

    std::string Evaluate() {
        std::string value = Choice();
        // The width is what follows the colon, so 7:02 gives 07; a width that cannot be read
        // counts as 0 and pads nothing.
        if (Take(":")) return fmt::format("{:0>{}}", value, ParseInt(m_rest).value_or(0));
        if (!Text::Trim(m_rest).empty()) Fail(fmt::format("cannot read \"{}\"", m_rest));
        return value;
    }

private:
    std::string Choice() {
        std::string condition = Comparison();
        if (!Take("?")) return condition;
        // Both branches are evaluated before one is picked, since reading and computing are the
        // same pass; an unknown name in the branch not taken therefore fails as well.
        std::string yes = Choice();
        Expect(":");
        std::string no = Choice();
        return IsTrue(condition) ? yes : no;
    }

    std::string Comparison() {
        std::string left = Sum();
        // Equality compares texts, so 1.0 == 1 is false, while the ordering comparisons need a
        // number on both sides.
        if (Take("==")) return Truth(left == Sum());
        if (Take("!=")) return Truth(left != Sum());
        // >= has to be tried before >, which would take its first character and leave the =
        // behind.
        if (Take(">=")) return Truth(Number(left) >= Number(Sum()));
        if (Take(">")) return Truth(Number(left) > Number(Sum()));
        return left;
    }

    std::string Sum() {
        for (std::string value = Product();;) {
            if (Take("+")) {
                value = Print(Number(value) + Number(Product()));
            } else if (Take("-")) {
                value = Print(Number(value) - Number(Product()));
            } else {
                return value;
            }
        }
    }

    std::string Product() {
        for (std::string value = Factor();;) {
            if (Take("*")) {
                value = Print(Number(value) * Number(Factor()));
            } else if (Take("/")) {
                value = Print(Number(value) / Number(Factor()));
            } else if (Take("%")) {
                value = Print(std::fmod(Number(value), Number(Factor())));
            } else {
                return value;
            }
        }
    }

    std::string Factor() {
        if (Take("-")) return Print(-Number(Factor()));
        if (Take("!")) return Truth(!IsTrue(Factor()));
        if (Take("floor(")) return Print(std::floor(Number(Bracketed())));
        if (Take("(")) return Bracketed();
        if (Take("'")) {
            // Spaces inside the quotes are kept. A closing brace cannot occur here, because
            // Substitute ends the expression at the first one.
            const std::string text = TakeWhile([](unsigned char c) { return c != '\''; });
            Expect("'");
            return text;
        }
        const std::string word = TakeWhile([](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
        // A number keeps its spelling until arithmetic touches it: 1.50 alone stays 1.50.
        return ParseDouble(word) ? word : Named(word);
    }

    std::string Bracketed() {
        std::string value = Choice();
        Expect(")");
        return value;
    }

    std::string Named(std::string_view word) {
        const std::string_view name = word.substr(0, word.find('.'));
        const std::optional<std::string> value = m_lookup(name);
        if (!value) Fail(fmt::format("nothing is named \"{}\"", name));
        if (name == word) return *value;

        const size_t axis = std::string_view("xyzw").find(word.substr(name.size() + 1));
        if (axis == std::string_view::npos) Fail("only .x, .y, .z or .w can follow a name");
        std::vector<std::string> numbers = Text::Split(*value, " ");
        std::erase(numbers, "");
        // With "4 2" for size, size.y is 2, and size.z, which the text lacks, is 0.
        return axis < numbers.size() ? numbers[axis] : "0";
    }

    std::string TakeWhile(bool (*belongs)(unsigned char)) {
        const std::string taken(m_rest.begin(), std::ranges::find_if_not(m_rest, belongs));
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    bool Take(std::string_view token) {
        while (m_rest.starts_with(' ')) m_rest.remove_prefix(1);
        // The spaces are gone even when the token does not follow, so in Factor the word begins
        // right at the front of m_rest.
        if (!m_rest.starts_with(token)) return false;
        m_rest.remove_prefix(token.size());
        return true;
    }

    void Expect(std::string_view token) {
        if (!Take(token)) Fail(fmt::format("a {} is missing", token));
    }

    double Number(const std::string& value) const {
        const std::optional<double> number = ParseDouble(value);
        if (!number) Fail(fmt::format("\"{}\" is not a number", value));
        return *number;
    }

    static std::string Print(double number) { return FormatGeneral(number, 10); }
    static std::string Truth(bool holds) { return holds ? "true" : "false"; }

    [[noreturn]] void Fail(std::string_view reason) const {
        throw std::invalid_argument(fmt::format("in {{{}}}: {}", m_source, reason));
    }

    std::string_view m_source;
    std::string_view m_rest;
    const NameLookup& m_lookup;
};

}  // namespace

std::string Substitute(std::string_view text, const NameLookup& lookup) {
    std::string result;
    for (size_t open; (open = text.find('{')) != std::string_view::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        result += text.substr(0, open);
        // Only the part before a colon decides, so {0:02} is put back unchanged too.
        const bool isPlace = ParseInt(inside.substr(0, inside.find(':'))).has_value();
        result += isPlace ? fmt::format("{{{}}}", inside) : Evaluator(inside, lookup).Evaluate();
        // The search goes on behind the closing brace, so a substituted value is not scanned again
        // for expressions.
        text.remove_prefix(close + 1);
    }
    return result += text;
}

bool IsTrue(std::string_view value) {
    return !value.empty() && value != "0" && value != "false";
}

}  // namespace tw
