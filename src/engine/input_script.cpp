/*
 * Turns the text of a script or recording into header fields and time-ordered events, and writes
 * both back as text. parse_recording takes the text line by line: it cuts the comment, splits the
 * rest into words, offers them to header_line and, when that declines, reads them as a timed
 * event. A line that breaks the grammar throws script_error with the file and line number, so a
 * caller gets a complete result or none. The events-only functions run the same parser and drop
 * the header. The format functions write lines of the same grammar, with the digits of each field
 * chosen by how exactly it has to come back.
 */
#include "engine/input_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/asset_source.h"
#include "engine/json_reader.h"

namespace kairon {
namespace {

// The words are views into the line, so the script's text must outlive them. '\r' counts as a
// blank, which lets a file with CRLF line ends read the same as one with LF.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Blanks at the end of a line leave j equal to i, and without this test they would add an
        // empty last word.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The length is counted in bytes, and only bytes 33 to 126 pass, so a name with a space or a
// non-ASCII letter is refused. The same limits keep a key name one word when it is written back.
bool valid_key(std::string_view k) {
    if (k.empty() || k.size() > 32) return false;
    for (char c : k)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 127)
            return false;
    return true;
}

// Twenty characters is the length of 18446744073709551615, the largest value; a larger number of
// twenty digits is refused by from_chars itself. The test of p refuses "12x", where from_chars
// stops after 12. `out` may already be changed when this returns false.
bool to_u64(std::string_view w, std::uint64_t& out) {
    if (w.empty() || w.size() > 20 || w[0] == '+' || w[0] == '-') return false;
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, out);
    return ec == std::errc() && p == end;
}

// A header line: the first word is a name, not a time. False when it is not one of ours.
bool header_line(const std::vector<std::string_view>& w, recording_header& h,
                 std::vector<std::string_view>& seen,
                 const std::function<void(std::string)>& fail) {
    static constexpr std::string_view names[] = {"build",      "scene", "seed",
                                                 "frame-time", "start", "frames"};
    const std::string_view name = w[0];
    // Leaving before anything is recorded or checked lets the caller try the same words as an
    // event line.
    if (std::find(std::begin(names), std::end(names), name) == std::end(names)) return false;
    // The names already met are kept apart from the header, since an empty build or a zero seed
    // could not show whether its line was there.
    if (std::find(seen.begin(), seen.end(), name) != seen.end())
        fail("\"" + std::string(name) + "\" is given twice");
    seen.push_back(name);
    // Inside this function `words` means this check and no longer the splitter above. It has to
    // come before w[1] and the later words are read, because nothing else guards those indexes.
    auto words = [&](std::size_t n) {
        if (w.size() != n + 1)
            fail("expected " + std::to_string(n) + " words after \"" + std::string(name) + "\"");
    };
    if (name == "build" || name == "scene") {
        words(1);
        // Printable, no spaces: it goes into messages, and its reader checks it further.
        if (w[1].size() > 64 || !std::all_of(w[1].begin(), w[1].end(), [](char c) {
                return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 127;
            }))
            fail("a " + std::string(name) + " is 1 to 64 printable characters");
        (name == "build" ? h.build : h.scene) = std::string(w[1]);
    } else if (name == "seed") {
        words(1);
        std::uint64_t v = 0;
        if (!to_u64(w[1], v)) fail("a seed is a whole number within 0..18446744073709551615");
        h.seed = v;
    } else if (name == "frame-time") {
        words(1);
        double v = 0;
        if (!parse_decimal(w[1], v) || v < 0.001 || v > 1)
            fail("a frame time is within 0.001..1 seconds");
        h.frame_time = v;
    } else if (name == "start") {
        words(6);
        // The clock is filled in a local and stored only once the whole line has passed. The order
        // of the tests matters: each number is parsed before it is compared, and FRAMES before
        // NEXT-FRAMES, which must equal it or be one more, so 10 goes with 10 or 11. The physics
        // time may run up to one second past the limit of the time, and the two random words may
        // not both be zero.
        world_clock c;
        if (!parse_decimal(w[1], c.time) || c.time < 0 || c.time > 1e6 ||
            !parse_decimal(w[2], c.physics_time) || c.physics_time < 0 ||
            c.physics_time > 1e6 + 1 || !to_u64(w[3], c.frames) || !to_u64(w[4], c.next_frames) ||
            c.next_frames < c.frames || c.next_frames > c.frames + 1 ||
            !to_u64(w[5], c.random[0]) || !to_u64(w[6], c.random[1]) ||
            (c.random[0] == 0 && c.random[1] == 0))
            fail("expected \"start TIME PHYSICS-TIME FRAMES NEXT-FRAMES RANDOM RANDOM\"");
        h.start = c;
    } else {
        // Only "frames" is left here, because the list at the top has turned away other names. A
        // name added to that list needs its own branch before this one.
        words(1);
        std::uint64_t v = 0;
        if (!to_u64(w[1], v) || v > 1000000000)
            fail("frames is a whole number within 0..1000000000");
        h.frames = v;
    }
    return true;
}

}  // namespace

bool parse_decimal(std::string_view w, double& out) {
    // The grammar is checked here and strtod only converts (correctly rounded), with the point
    // the C library's locale expects: Android's C++ library has no floating-point from_chars.
    std::size_t i = 0, digits = 0;
    if (i < w.size() && w[i] == '-') ++i;
    const auto digit = [&] { return i < w.size() && w[i] >= '0' && w[i] <= '9'; };
    while (digit()) ++i, ++digits;
    // Remembers where the point stands, so that the copy made below can get the locale's character
    // in its place.
    std::size_t point = std::string_view::npos;
    if (i < w.size() && w[i] == '.') {
        point = i++;
        while (digit()) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers, while
    // ".", "-" and an empty word are not.
    if (digits == 0) return false;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
        const std::size_t from = i;
        while (digit()) ++i;
        if (i == from) return false;
    }
    // Anything left over is outside the grammar: "0x10" stops at the x after one digit and is
    // refused here, before strtod could take it as hexadecimal.
    if (i != w.size()) return false;
    // strtod needs a terminating zero, which a view into the script does not have, and the point
    // may have to be replaced. With a comma locale "0.5" is handed over as "0,5".
    std::string text(w);
    if (point != std::string_view::npos) text[point] = *std::localeconv()->decimal_point;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // make a plain "0" look like an underflow.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Too large, or too small to be told from zero, is refused; a tiny subnormal is a number.
    return end == text.c_str() + text.size() && std::isfinite(out) &&
           !(errno == ERANGE && out == 0);
}

// The header lines are still checked in full, so a bad one throws here too, although its values
// are dropped.
std::vector<input_event> parse_input_script(std::string_view text, const std::string& file) {
    return parse_recording(text, file).events;
}

// Header lines may stand anywhere among the events, and event lines need not be in order of time,
// since they are sorted at the end. An empty text gives an empty script.
input_script parse_recording(std::string_view text, const std::string& file) {
    input_script script;
    std::vector<input_event>& events = script.events;
    std::vector<std::string_view> seen;
    std::size_t line_no = 0;
    std::size_t start = 0;
    // line_no is captured by reference, so the message names the line being read when it fails.
    // The checks below rely on the throw: after a failed one, the rest of the line is not read.
    const auto fail = [&](const std::string& msg) -> void {
        throw script_error(file + ":" + std::to_string(line_no) + ": " + msg);
    };
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++line_no;
        start = end + 1;
        // The cut comes before the split into words and knows no quoting, so a '#' inside a word
        // ends the line there and no key, scene or build name can contain one.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        if (header_line(w, script.header, seen, fail)) {
            if (end == text.size()) break;
            continue;
        }
        input_event e;
        // No run lasts longer than a million seconds, and beyond that a time no longer
        // prints exactly to the microsecond.
        if (!parse_decimal(w[0], e.time) || e.time < 0 || e.time > 1e6)
            fail("expected a time in seconds within 0..1000000, found \"" + std::string(w[0]) +
                 "\"");
        // The index is checked as well as the number. The bound of 1e7 lies below 2^24 = 16777216,
        // up to which a float holds each whole number exactly, so the whole-number tests made
        // afterwards see the value that was written.
        auto number = [&](std::size_t i, float& out) {
            double d = 0;  // clang cannot tell that fail() never returns
            if (i >= w.size() || !parse_decimal(w[i], d) || std::fabs(d) > 1e7)
                fail("expected a number");
            out = static_cast<float>(d);
        };
        // n counts the time too: "0.00 key down d" is count(4), and its message speaks of 3 words.
        // It runs before the branches index w[2] and beyond, which keeps those reads inside the
        // vector.
        auto count = [&](std::size_t n) {
            if (w.size() != n) fail("expected " + std::to_string(n - 1) + " words after the time");
        };
        // A line with nothing but a time gets an empty name here and ends in the "unknown event"
        // message.
        const std::string_view what = w.size() > 1 ? w[1] : std::string_view{};
        if (what == "screen") {
            count(4);
            number(2, e.x);
            number(3, e.y);
            if (e.x < 1 || e.y < 1 || e.x != std::floor(e.x) || e.y != std::floor(e.y))
                fail("a screen size is whole pixels, at least 1");
            e.what = input_event::kind::screen;
        } else if (what == "key") {
            count(4);
            if (w[2] == "down")
                e.what = input_event::kind::key_down;
            else if (w[2] == "up")
                e.what = input_event::kind::key_up;
            else
                fail("expected \"key down NAME\" or \"key up NAME\"");
            if (!valid_key(w[3])) fail("a key name is 1 to 32 printable characters");
            e.key = std::string(w[3]);
        } else if (what == "touch") {
            count(6);
            if (w[2] == "began")
                e.what = input_event::kind::touch_began;
            else if (w[2] == "moved")
                e.what = input_event::kind::touch_moved;
            else if (w[2] == "ended")
                e.what = input_event::kind::touch_ended;
            else if (w[2] == "canceled")
                e.what = input_event::kind::touch_canceled;
            else
                fail("expected a touch phase: began, moved, ended or canceled");
            // The id goes through the float reader, so "3" and "3.0" are the same id and "1.5" is
            // refused. The limit of 1000000 keeps the cast to int exact.
            float id;
            number(3, id);
            if (id != std::floor(id) || id < 0 || id > 1000000)
                fail("a touch id is a whole number");
            e.id = static_cast<int>(id);
            number(4, e.x);
            number(5, e.y);
        } else if (what == "joystick") {
            count(4);
            number(2, e.x);
            number(3, e.y);
            if (std::fabs(e.x) > 1 || std::fabs(e.y) > 1) fail("joystick values are within -1..1");
            e.what = input_event::kind::joystick;
        } else {
            fail("unknown event \"" + std::string(what) + "\" (screen, key, touch, joystick)");
        }
        events.push_back(std::move(e));
        if (end == text.size()) break;
    }
    // The sort has to be stable: a key down and a key up written at the same time must stay in
    // that order, or the key would end up held.
    std::stable_sort(events.begin(), events.end(),
                     [](const input_event& a, const input_event& b) { return a.time < b.time; });
    return script;
}

std::vector<input_event> read_input_script(const std::string& path) {
    return read_recording(path).events;
}

// The path serves as the file name in messages too. Both failures are raised without a line
// number, as no line has been read yet.
input_script read_recording(const std::string& path) {
    const plain_file f = read_plain(path, k_max_script_bytes);
    if (f.status == plain_file::outcome::missing) throw script_error(path + ": no such file");
    if (f.status == plain_file::outcome::failed) throw script_error(path + ": " + f.why);
    return parse_recording(f.bytes, path);
}

std::string format_header(const recording_header& h) {
    std::string out;
    // The start line is the longest written here: at most 24 characters for each of the two times
    // and 20 for each of the four whole numbers, with words and blanks about 140 in all.
    char buf[200];
    if (!h.build.empty()) out += "build " + h.build + "\n";
    if (!h.scene.empty()) out += "scene " + h.scene + "\n";
    // The optional is tested, not the number, so a seed of 0 is written as well.
    if (h.seed) out += "seed " + std::to_string(*h.seed) + "\n";
    if (h.frame_time) {
        // A frame is a float's length: nine digits give it back exactly.
        std::snprintf(buf, sizeof buf, "%.9g",
                      static_cast<double>(static_cast<float>(*h.frame_time)));
        out += std::string("frame-time ") + buf + "\n";
    }
    if (h.start) {
        // Seventeen digits: the moment must come back to the last bit, or the replay drifts.
        std::snprintf(buf, sizeof buf, "start %.17g %.17g %llu %llu %llu %llu\n", h.start->time,
                      h.start->physics_time, static_cast<unsigned long long>(h.start->frames),
                      static_cast<unsigned long long>(h.start->next_frames),
                      static_cast<unsigned long long>(h.start->random[0]),
                      static_cast<unsigned long long>(h.start->random[1]));
        out += buf;
    }
    return out;
}

std::string format_frames(std::uint64_t frames) {
    return "frames " + std::to_string(frames) + "\n";
}

// A time of 1.2345678 becomes floor(1234567.8 + 0.001) / 1e6 and is written as 1.234567, while
// 520.3 reaches 520300000 with the allowance and stays 520.300000.
std::string format_input_event(const input_event& e) {
    // Times are rounded down to the microsecond, so a replayed event lands in the frame it
    // was recorded in and never in the one after. The nanosecond allowance keeps a time that
    // was read from a script as it is (520.3 is 520.29999999999995 in binary): writing a
    // replay again gives the same file, and the input feed matches times to within 1e-9 s.
    const double t = std::floor(e.time * 1e6 + 1e-3) / 1e6;
    // snprintf cuts a line that is too long instead of writing past the buffer. A key name read
    // from a script has at most 32 bytes and fits.
    char buf[160];
    switch (e.what) {
        case input_event::kind::screen:
            std::snprintf(buf, sizeof buf, "%.6f screen %d %d", t, static_cast<int>(e.x),
                          static_cast<int>(e.y));
            break;
        case input_event::kind::key_down:
            std::snprintf(buf, sizeof buf, "%.6f key down %s", t, e.key.c_str());
            break;
        case input_event::kind::key_up:
            std::snprintf(buf, sizeof buf, "%.6f key up %s", t, e.key.c_str());
            break;
        case input_event::kind::joystick:
            std::snprintf(buf, sizeof buf, "%.6f joystick %.6f %.6f", t, e.x, e.y);
            break;
        // The four touch kinds share this branch, and whatever is not one of the first three is
        // written as "canceled". A new kind of event therefore needs a case of its own above.
        default: {
            const char* phase = e.what == input_event::kind::touch_began   ? "began"
                                : e.what == input_event::kind::touch_moved ? "moved"
                                : e.what == input_event::kind::touch_ended ? "ended"
                                                                           : "canceled";
            std::snprintf(buf, sizeof buf, "%.6f touch %s %d %.3f %.3f", t, phase, e.id, e.x, e.y);
        }
    }
    return buf;
}

}  // namespace kairon
