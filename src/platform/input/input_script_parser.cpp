// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading input scripts: one command per line, checked in full before the run starts.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/core/number_text.h"
#include "platform/core/printable.h"
#include "platform/input/input_script.h"

namespace spud {

namespace {

// One piece of a line. The quoted flag has to outlive the splitting, because a bare 5 is a number
// while "5" in quotes can name an object.
struct Token {
    std::string text;
    bool quoted = false;
};

class LineParser {
  public:
    // An unclosed quote makes split throw, and its message needs where_, so where_ is set first.
    LineParser(std::string_view line, std::string where) : where_(std::move(where)) { split(line); }

    bool empty() const { return tokens_.empty(); }
    bool done() const { return at_ >= tokens_.size(); }

    [[noreturn]] void fail(const std::string& problem) const {
        throw ScriptError(where_ + ": " + problem);
    }

    // The next word, unquoted; empty at the end of the line.
    std::string peekWord() const {
        return done() || tokens_[at_].quoted ? std::string() : tokens_[at_].text;
    }
    std::string word(const std::string& expected) {
        if (done()) fail("expected " + expected + " at the end of the line");
        return tokens_[at_++].text;
    }
    void keyword(const std::string& expected, const std::string& usage) {
        if (done() || tokens_[at_].quoted || tokens_[at_].text != expected)
            fail("expected \"" + expected + "\"" +
                 (done() ? "" : ", found " + quotedName(tokens_[at_].text)) + " (" + usage + ")");
        ++at_;
    }
    double number(const std::string& what) {
        if (done()) fail("expected " + what + " at the end of the line");
        const Token& t = tokens_[at_];
        const auto value = t.quoted ? std::nullopt : asNumber(t.text);
        if (!value)
            fail("expected " + what + ", found " + quotedName(t.text) +
                 (t.quoted || !looksNumeric(t.text) ? ""
                  : outOfRange(t.text)              ? " (too large or too small for a number)"
                                                    : " (numbers must be finite)"));
        ++at_;
        return *value;
    }
    double seconds(const std::string& what) {
        const double s = number(what);
        if (s < 0) fail(what + " may not be negative");
        if (s > InputScript::kLongestTime)
            fail(what + " goes up to " + formatLimit(InputScript::kLongestTime) + ", got " +
                 formatLimit(s));
        return s;
    }
    float coordinate(const std::string& what) {
        const double v = number(what);
        if (std::abs(v) > InputScript::kFarthestPoint)
            fail(what + ": world points go from -" + formatLimit(InputScript::kFarthestPoint) +
                 " to " + formatLimit(InputScript::kFarthestPoint) + ", got " + formatLimit(v));
        return static_cast<float>(v);
    }
    // An object name, or a world point as two numbers.
    ScriptTarget target(const std::string& what) {
        if (done()) fail("expected " + what + " (an object name or x y) at the end of the line");
        ScriptTarget t;
        const Token& first = tokens_[at_];
        // Anything that reads as a number is one ("nan" and "1e999" too, which are then
        // refused); an object of such a name is written in quotes.
        if (!first.quoted && looksNumeric(first.text)) {
            t.point.x = coordinate("x");
            t.point.y = coordinate("y");
            return t;
        }
        if (first.text.empty()) fail("an object name may not be empty");
        t.object = first.text;
        ++at_;
        return t;
    }
    void end() const {
        if (!done()) fail("unexpected " + quotedName(tokens_[at_].text) + " after the command");
    }

    // A word read as a number: whether all of it was, and whether it was beyond a double's range.
    struct Reading {
        double value = 0;
        bool whole = false;
        std::errc error{};
    };
    // A leading + is dropped first, so +2.5 reads as 2.5. A value beyond the range still counts as
    // whole, which lets looksNumeric accept a spelling that asNumber refuses.
    static Reading read(const std::string& text) {
        Reading r;
        std::string_view digits = text;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        const DoubleReading d = readDouble(digits);
        r.whole = d.value.has_value() || d.outOfRange;
        r.value = d.value.value_or(0.0);
        r.error = d.outOfRange ? std::errc::result_out_of_range : std::errc();
        return r;
    }
    static std::optional<double> asNumber(const std::string& text) {
        const Reading r = read(text);
        if (!r.whole || r.error != std::errc() || !std::isfinite(r.value)) return std::nullopt;
        return r.value;
    }
    // Spelt as a number, finite or not: "nan", "inf", "1e999".
    static bool looksNumeric(const std::string& text) {
        const Reading r = read(text);
        return r.whole && (r.error == std::errc() || r.error == std::errc::result_out_of_range);
    }
    static bool outOfRange(const std::string& text) {
        const Reading r = read(text);
        return r.whole && r.error == std::errc::result_out_of_range;
    }
    static std::string formatLimit(double value) { return shortestText(value); }

  private:
    // Blanks separate tokens, and # outside quotes starts a comment that runs to the end of the
    // line. A carriage return counts as a blank, so lines ending in CR LF read the same as others.
    void split(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                break;
            } else if (c == '"') {
                // The name runs to the very next quote, with no escapes: it can hold spaces and #,
                // but not a quote.
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) fail("a quoted name is not closed");
                tokens_.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
                i = close + 1;
            } else {
                // A bare word also ends at #, so Box#1 gives the token Box and the rest is
                // comment. A quote in the middle of a word is an ordinary character.
                std::size_t j = i;
                while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' &&
                       line[j] != '#')
                    ++j;
                tokens_.push_back({std::string(line.substr(i, j - i)), false});
                i = j;
            }
        }
    }

    std::string where_;
    std::vector<Token> tokens_;
    // Index of the next token to read; the line is used up when it reaches the token count.
    std::size_t at_ = 0;
};

std::string formatSeconds(double seconds) {
    return shortestText(seconds);
}

constexpr const char* kDragUsage =
    "drag OBJECT to OBJECT over SECONDS, or drag OBJECT to X Y over SECONDS";

ScriptCommand parseLine(LineParser& p) {
    ScriptCommand c;
    const std::string first = p.peekWord();
    if (first == "at" || first == "after") {
        p.word("at");
        c.timing = first == "at" ? ScriptCommand::Timing::At : ScriptCommand::Timing::After;
        c.seconds = p.seconds(first == "at" ? "a game time in seconds" : "a delay in seconds");
    }
    const std::string name = p.word("a command");
    if (name == "tap" || name == "press" || name == "move") {
        c.kind = name == "tap"     ? ScriptCommand::Kind::Tap
                 : name == "press" ? ScriptCommand::Kind::Press
                                   : ScriptCommand::Kind::Move;
        c.target = p.target("where to " + name);
    } else if (name == "release") {
        c.kind = ScriptCommand::Kind::Release;
    } else if (name == "back") {
        c.kind = ScriptCommand::Kind::Back;
    } else if (name == "drag") {
        c.kind = ScriptCommand::Kind::Drag;
        if (p.done()) p.fail(std::string("expected the object to drag (") + kDragUsage + ")");
        c.target = p.target("the object to drag");
        if (!c.target.named())
            p.fail(std::string("a drag starts on a named object (") + kDragUsage + ")");
        p.keyword("to", kDragUsage);
        c.to = p.target("where to drag to");
        p.keyword("over", kDragUsage);
        c.duration = p.seconds("the drag's time in seconds");
    } else if (name == "when") {
        if (first == "at" || first == "after") p.fail("\"when\" waits by itself and takes no time");
        c.kind = ScriptCommand::Kind::WhenScene;
        p.keyword("scene", "when scene N");
        const double scene = p.number("a scene number");
        if (scene < 0 || scene != std::floor(scene) || scene > 1000)
            p.fail("a scene number is a whole number from 0");
        c.scene = static_cast<int>(scene);
    } else {
        p.fail("unknown command " + quotedName(name) +
               " (expected tap, press, move, release, drag, back or when scene)");
    }
    p.end();
    return c;
}

// There is one finger: a press needs it lifted, a release needs it down. Taps and drags
// lift it again themselves.
void checkFinger(const LineParser& p, const ScriptCommand& c, int& downSince) {
    using Kind = ScriptCommand::Kind;
    const bool needsUp = c.kind == Kind::Press || c.kind == Kind::Tap || c.kind == Kind::Drag;
    if (needsUp && downSince)
        p.fail("the finger is still down from the press on line " + std::to_string(downSince) +
               "; release it first");
    if (c.kind == Kind::Release && !downSince) p.fail("release without a press before it");
    // Line numbers start at 1, which leaves 0 free to mean that the finger is up.
    if (c.kind == Kind::Press) downSince = c.line;
    if (c.kind == Kind::Release) downSince = 0;
}

}  // namespace

std::unique_ptr<InputScript> InputScript::parse(std::string_view text, std::string fileName) {
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<ScriptCommand> commands;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    std::optional<std::pair<double, int>> lastAt;  // time and line of the latest "at"
    int fingerDownSince = 0;                       // line of the press holding the finger down
    while (std::getline(in, line)) {
        ++number;
        LineParser p(line, fileName + ":" + std::to_string(number));
        if (p.empty()) continue;
        ScriptCommand c = parseLine(p);
        c.line = number;
        if (c.timing == ScriptCommand::Timing::At) {
            if (lastAt && c.seconds < lastAt->first)
                p.fail("\"at " + formatSeconds(c.seconds) + "\" goes back in time: line " +
                       std::to_string(lastAt->second) + " is at " + formatSeconds(lastAt->first));
            lastAt = std::pair(c.seconds, number);
        }
        checkFinger(p, c, fingerDownSince);
        commands.push_back(std::move(c));
    }
    return std::unique_ptr<InputScript>(new InputScript(std::move(commands), std::move(fileName)));
}

std::unique_ptr<InputScript> InputScript::load(const std::filesystem::path& file) {
    const std::string name = "--script: " + quotedName(file.string(), 200);
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw ScriptError(name + " is a folder, not a script file");
    // Read through the descriptor: a FIFO or pipe may keep the open or a read waiting, and a stop
    // signal (the only signals the game catches) then ends the wait instead of resuming it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == EINTR)
            throw ScriptError(name + ": interrupted while waiting for it to open (a FIFO " +
                              "nothing writes to?)");
        throw ScriptError(name + ": cannot be read (" + std::strerror(error) + ")");
    }
    // Read no more than the bound allows, also from a pipe or a device that never ends.
    std::string text;
    char chunk[65536];
    int error = 0;
    while (text.size() <= kLargestScript) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) error = errno;
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (error == EINTR)
        throw ScriptError(name + ": interrupted while waiting for its lines (a pipe nothing " +
                          "writes to?)");
    if (error) throw ScriptError(name + ": cannot be read (" + std::strerror(error) + ")");
    if (text.size() > kLargestScript)
        throw ScriptError(name + ": more than " + std::to_string(kLargestScript) +
                          " bytes; a script may hold " + std::to_string(kLargestScript) +
                          " at most");
    return parse(text, file.string());
}

}  // namespace spud
