/*
 * Reads JSON text into a flat document and gives checked access to its values. parse_json runs
 * json_parser first, which appends values, child lists and decoded strings to the document's
 * arrays; if that refuses, strict_builder goes through the same text to find the message and the
 * place for a load_error. Values refer to their parent, children and text by 32-bit numbers
 * instead of pointers, so the arrays can grow while parsing. Object children are sorted by key
 * when the object closes, and find depends on that order. The typed node accessors check a value's
 * kind and range before they hand it out.
 */
#include "engine/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/asset_source.h"

namespace kairon {

namespace {

// Both readers use this limit and must refuse at the same level: 64 nested containers pass, the
// 65th does not. In json_parser it also bounds the recursion. The message in strict_builder::open
// spells the number out and has to change with it.
constexpr std::size_t k_max_depth = 64;

// Escapes a key for use in a JSON Pointer: "a/b~c" becomes "a~1b~0c". One pass over the original
// key keeps the '~' written for a slash from being escaped again.
std::string escape_pointer_token(std::string_view key) {
    if (key.find_first_of("~/") == std::string_view::npos) return std::string(key);
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// nlohmann's reader, for the words of an error only: a file the fast reader below refuses is
// read again by this one, which says what is wrong and where, in nlohmann's terms.
using slow_json = nlohmann::json;

// Builds nlohmann's document so it can refuse duplicate keys, infinite numbers and deep nesting.
class strict_builder : public nlohmann::json_sax<slow_json> {
public:
    strict_builder() = default;  // NOLINT(bugprone-exception-escape): nothing in it throws

    // The tree is built only to follow the place in the text and to find duplicate keys;
    // parse_json does not read it afterwards.
    slow_json root;
    std::string error_pointer;
    std::string error_message;

    // The callbacks return true to go on. A false makes sax_parse stop and return false, which is
    // how fail ends the reading.
    bool null() override { return add(slow_json(nullptr)); }
    bool boolean(bool v) override { return add(slow_json(v)); }
    bool number_integer(number_integer_t v) override { return add(slow_json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(slow_json(v)); }
    bool number_float(number_float_t v, const string_t&) override {
        if (!std::isfinite(v)) return fail(pointer_here(), "number is not finite");
        return add(slow_json(v));
    }
    bool string(string_t& v) override { return add(slow_json(std::move(v))); }
    bool binary(binary_t&) override { return fail(pointer_here(), "binary values are not JSON"); }
    bool start_object(std::size_t) override { return open(slow_json::object()); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(slow_json::array()); }
    bool end_array() override { return close(); }
    // The member's place is made with its key, so that one search of the object both finds a
    // duplicate and places the value that follows.
    bool key(string_t& k) override {
        frame& f = m_stack.back();
        // The key is copied into the object before it is moved into the frame, so these two steps
        // cannot change places. A duplicate leaves the first member as it was.
        auto [at, fresh] = f.value->get_ref<slow_json::object_t&>().try_emplace(k);
        f.key = std::move(k);  // the lexer refills its buffer for the next token
        // The frame already holds the new key, so the pointer in the error names the repeated
        // member and not the one before it.
        if (!fresh) return fail(pointer_here(), "duplicate key \"" + f.key + "\"");
        // The object is a std::map underneath, whose entries stay where they are, so this address
        // holds until the member's value arrives.
        f.member = &at->second;
        return true;
    }
    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // nlohmann puts a bracketed exception name and number in front of its text; only what
        // follows the bracket is kept.
        if (const auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        if (what.rfind("number overflow", 0) == 0)
            return fail(pointer_here(), "number is not finite (" + token + ")");
        // Twelve is the length of "parse error " with its blank.
        if (what.rfind("parse error ", 0) == 0)
            what = what.substr(12);  // keeps "at line L, column C: ..."
        return fail(pointer_here(), "malformed JSON " + what);
    }

private:
    // One open container. The pointers lead into the tree under root, not into the stack, so the
    // stack may move its frames as it grows.
    struct frame {
        slow_json* value;
        std::string key;
        slow_json* member = nullptr;  // objects: the place of the member being read
        bool child_open = false;      // arrays: the last element is still being read
    };

    // Builds the JSON Pointer of the value being read from the open containers, outermost first.
    // An array's size is the index of the element about to come; once a container has been opened
    // as its last element, that one is already counted and 1 is taken off. In [1, {"a": the array
    // has size 2 with an open child, which gives "/1/a".
    std::string pointer_here() const {
        std::string p;
        for (const frame& f : m_stack) {
            if (f.value->is_object())
                p += "/" + escape_pointer_token(f.key);
            else
                p += "/" + std::to_string(f.value->size() - (f.child_open ? 1 : 0));
        }
        return p;
    }

    // The first failure is kept, since a later one would only describe its consequences. It
    // returns false so that a callback can report and stop in one statement.
    bool fail(std::string pointer, std::string message) {
        if (error_message.empty()) {
            error_pointer = std::move(pointer);
            error_message = std::move(message);
        }
        return false;
    }

    // Puts a value where the innermost container expects it and returns its address. In an array
    // that address would be lost when the array grows, but the next element is added only after
    // the last one has closed and its frame is gone.
    slow_json* place(slow_json v) {
        if (m_stack.empty()) {
            root = std::move(v);
            return &root;
        }
        frame& f = m_stack.back();
        if (f.value->is_object()) {
            *f.member = std::move(v);
            return f.member;
        }
        f.value->push_back(std::move(v));
        return &f.value->back();
    }

    bool add(slow_json v) {
        place(std::move(v));
        return true;
    }

    // The depth is checked before anything is placed, so the error points at the container that is
    // too deep. The parent is marked before the new frame goes on the stack, while back() is still
    // the parent.
    bool open(slow_json v) {
        if (m_stack.size() >= k_max_depth)
            return fail(pointer_here(), "nested more than 64 levels deep");
        slow_json* at = place(std::move(v));
        if (!m_stack.empty()) m_stack.back().child_open = true;
        m_stack.push_back({at, {}, nullptr, false});
        return true;
    }

    // With the child's frame gone, back() is the parent again, and clearing its mark makes
    // pointer_here count the next element by the array's full size.
    bool close() {
        m_stack.pop_back();
        if (!m_stack.empty()) m_stack.back().child_open = false;
        return true;
    }

    std::vector<frame> m_stack;
};

}  // namespace

// The reader of every good file. It takes what nlohmann's strict reading above takes and
// refuses what it refuses; it only cannot say why, so a refusal is read again above.
class json_parser {
public:
    json_parser(std::string_view text, json_document& doc)
        : m_p(text.data()), m_end(text.data() + text.size()), m_doc(doc) {}

    // The document must be new, since strings and children are appended to whatever it holds. The
    // root becomes value 0, because a container is added before its children.
    bool parse() {
        m_doc.m_values.clear();
        // These are only guesses from the length of the text, to save moves while growing: 800
        // bytes reserve 101 values and 200 bytes of strings.
        m_doc.m_values.reserve(static_cast<std::size_t>(m_end - m_p) / 8 + 1);
        m_doc.m_strings.reserve(static_cast<std::size_t>(m_end - m_p) / 4);
        // A byte order mark is passed over, as nlohmann does.
        if (m_end - m_p >= 3 && m_p[0] == '\xEF' && m_p[1] == '\xBB' && m_p[2] == '\xBF') m_p += 3;
        skip_space();
        if (!parse_value(json_document::k_none, 0)) return false;
        skip_space();
        // Text after the root value is refused. An empty text has already failed in parse_value.
        return m_p == m_end;
    }

private:
    using value = json_document::value;
    using kind = json_document::kind;

    void skip_space() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
    }

    // Returns the new value's number, not a reference, because the next add may move the whole
    // array. For the same reason callers index m_values afresh after parsing a child.
    std::uint32_t add(kind k, std::uint32_t parent) {
        const auto v = static_cast<std::uint32_t>(m_doc.m_values.size());
        m_doc.m_values.emplace_back();
        value& x = m_doc.m_values.back();
        x.type = k;
        x.parent = parent;
        return v;
    }

    // Moves on only when the whole word matches. What follows the word is left to the caller, so
    // "truex" fails there, at the x.
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_p) < word.size() ||
            std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        return true;
    }

    // Leaves the value's number in `v`, or false: not a value here.
    bool parse_value(std::uint32_t parent, std::size_t depth) {
        if (m_p == m_end) return false;
        switch (*m_p) {
            case '{':
                return parse_object(parent, depth);
            case '[':
                return parse_array(parent, depth);
            case '"': {
                const std::uint32_t v = add(kind::string, parent);
                std::uint32_t at = 0, size = 0;
                if (!parse_string(at, size)) return false;
                // For a string, `first` and `count` are an offset and a length in m_strings; for a
                // container, close() makes them a range of m_children.
                m_doc.m_values[v].first = at;
                m_doc.m_values[v].count = size;
                m_last = v;
                return true;
            }
            case 't':
                if (!literal("true")) return false;
                m_last = add(kind::boolean, parent);
                m_doc.m_values[m_last].flag = true;
                return true;
            case 'f':
                if (!literal("false")) return false;
                m_last = add(kind::boolean, parent);
                return true;
            case 'n':
                if (!literal("null")) return false;
                m_last = add(kind::null, parent);
                return true;
            default:
                // Any other character ends here too, and parse_number refuses what does not begin
                // with a digit or a minus.
                return parse_number(parent);
        }
    }

    bool parse_object(std::uint32_t parent, std::size_t depth) {
        if (depth >= k_max_depth) return false;
        const std::uint32_t v = add(kind::object, parent);
        ++m_p;
        // m_open is one stack shared by the open containers, and this object's children lie from
        // `mark` upwards. A nested container removes its own before it returns, so only direct
        // children are left there.
        const std::size_t mark = m_open.size();
        skip_space();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return close(v, mark, true);
        }
        while (true) {
            skip_space();
            // After a comma the loop comes back to this test, so {"a":1,} is refused: a key has to
            // follow.
            if (m_p == m_end || *m_p != '"') return false;
            std::uint32_t key = 0, key_size = 0;
            if (!parse_string(key, key_size)) return false;
            skip_space();
            if (m_p == m_end || *m_p != ':') return false;
            ++m_p;
            skip_space();
            if (!parse_value(v, depth + 1)) return false;
            // The key was read before the value, but the value's number is known only now, in
            // m_last. A container sets m_last back to itself in close(), so the key goes to the
            // member and not to something inside it.
            m_doc.m_values[m_last].key = key;
            m_doc.m_values[m_last].key_size = key_size;
            m_open.push_back(m_last);
            skip_space();
            if (m_p == m_end) return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != '}') return false;
            ++m_p;
            return close(v, mark, true);
        }
    }

    // Works as parse_object does, but without keys, and the children keep the order of the text. A
    // trailing comma fails in parse_value, which meets the ']' where a value should begin.
    bool parse_array(std::uint32_t parent, std::size_t depth) {
        if (depth >= k_max_depth) return false;
        const std::uint32_t v = add(kind::array, parent);
        ++m_p;
        const std::size_t mark = m_open.size();
        skip_space();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return close(v, mark, false);
        }
        while (true) {
            skip_space();
            if (!parse_value(v, depth + 1)) return false;
            m_open.push_back(m_last);
            skip_space();
            if (m_p == m_end) return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != ']') return false;
            ++m_p;
            return close(v, mark, false);
        }
    }

    // The container's children go to the document, an object's in key order; a key twice is
    // refused.
    bool close(std::uint32_t v, std::size_t mark, bool object) {
        auto from = m_open.begin() + static_cast<std::ptrdiff_t>(mark);
        if (object && m_open.end() - from > 1) {
            const auto by_key = [this](std::uint32_t a, std::uint32_t b) {
                return m_doc.key(a) < m_doc.key(b);
            };
            std::sort(from, m_open.end(), by_key);
            // Sorting has brought equal keys side by side, so looking at neighbours is enough to
            // find a duplicate.
            if (std::adjacent_find(from, m_open.end(), [this](std::uint32_t a, std::uint32_t b) {
                    return m_doc.key(a) == m_doc.key(b);
                }) != m_open.end())
                return false;
        }
        value& x = m_doc.m_values[v];
        // The children go out as one unbroken run, because nested containers have already written
        // theirs. For [1,[2,3]] the values are numbered 0 to 4; the inner array writes 3, 4 and
        // gets first 0, then the outer one writes 1, 2 and gets first 2, count 2.
        x.first = static_cast<std::uint32_t>(m_doc.m_children.size());
        x.count = static_cast<std::uint32_t>(m_open.end() - from);
        m_doc.m_children.insert(m_doc.m_children.end(), from, m_open.end());
        m_open.erase(from, m_open.end());
        // The children have overwritten m_last, and the caller needs the number of the container
        // itself.
        m_last = v;
        return true;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool code_unit(std::uint32_t& out) {
        if (m_end - m_p < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(m_p[i]);
            if (h < 0) return false;
            out = out * 16 + static_cast<std::uint32_t>(h);
        }
        m_p += 4;
        return true;
    }

    // Writes a code point as one to four bytes, six bits in each byte after the first: 0xE9
    // becomes C3 A9. parse_string lets no lone surrogate get this far.
    void put_utf8(std::uint32_t c) {
        std::string& s = m_doc.m_strings;
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // The length of the well-formed UTF-8 sequence at m_p (a byte of 0x80 or more), or 0.
    std::size_t utf8_length() const {
        // Past the end this gives 0, which lies in none of the ranges below, so a sequence cut off
        // by the end of the text is refused without a separate length test.
        const auto b = [this](std::ptrdiff_t i) {
            return m_end - m_p > i ? static_cast<unsigned char>(m_p[i]) : 0u;
        };
        const unsigned c = b(0);
        const auto in = [](unsigned x, unsigned lo, unsigned hi) { return x >= lo && x <= hi; };
        if (in(c, 0xC2, 0xDF)) return in(b(1), 0x80, 0xBF) ? 2 : 0;
        // After E0 the second byte starts at A0, since lower ones would spell a code point that
        // fits in two bytes. The F0 test starts at 90 for the same reason, one length up.
        if (c == 0xE0) return in(b(1), 0xA0, 0xBF) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF))
            return in(b(1), 0x80, 0xBF) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        // After ED the second byte stops at 9F, because higher ones would encode the surrogates
        // D800 to DFFF.
        if (c == 0xED) return in(b(1), 0x80, 0x9F) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0)
            return in(b(1), 0x90, 0xBF) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        if (in(c, 0xF1, 0xF3))
            return in(b(1), 0x80, 0xBF) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        // After F4 the second byte stops at 8F, which ends the range at 10FFFF, the last code
        // point.
        if (c == 0xF4)
            return in(b(1), 0x80, 0x8F) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        // What is left cannot begin a sequence: continuation bytes 80 to BF, C0 and C1, and F5 and
        // above.
        return 0;
    }

    // A string at m_p (its opening quote), decoded into the document's buffer.
    bool parse_string(std::uint32_t& at, std::uint32_t& size) {
        std::string& s = m_doc.m_strings;
        if (s.size() > 0xF0000000u) return false;  // past what a 32-bit offset reaches
        at = static_cast<std::uint32_t>(s.size());
        ++m_p;
        while (true) {
            // The plain run up to the next quote, escape, control or non-ASCII byte.
            const char* run = m_p;
            while (m_p != m_end) {
                const auto c = static_cast<unsigned char>(*m_p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++m_p;
            }
            // Plain text is copied a run at a time; only the byte that stopped the run needs a
            // decision below.
            s.append(run, static_cast<std::size_t>(m_p - run));
            if (m_p == m_end) return false;
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                size = static_cast<std::uint32_t>(s.size() - at);
                return true;
            }
            // JSON wants control characters escaped, so a raw newline or tab inside a string is
            // refused.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t n = utf8_length();
                if (n == 0) return false;
                s.append(m_p, n);
                m_p += n;
                continue;
            }
            ++m_p;  // the backslash
            if (m_p == m_end) return false;
            const char e = *m_p++;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    s += e;
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'u': {
                    std::uint32_t u = 0;
                    if (!code_unit(u)) return false;
                    // A low surrogate may only come second in a pair, so one met here stands alone
                    // and is refused.
                    if (u >= 0xDC00 && u <= 0xDFFF) return false;
                    if (u >= 0xD800 && u <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
                        m_p += 2;
                        if (!code_unit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    }
                    put_utf8(u);
                    break;
                }
                default:
                    return false;
            }
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // JSON's number grammar. Whole numbers are kept whole (unsigned without a sign, signed
    // with one) unless they do not fit in 64 bits; the rest are doubles, which must be finite.
    bool parse_number(std::uint32_t parent) {
        const char* start = m_p;
        const bool negative = *m_p == '-';
        if (negative) ++m_p;
        if (m_p == m_end || !digit(*m_p)) return false;
        // Collects the digits from both sides of the point; `fraction` counts those after it. For
        // 0.05 the mantissa is 5 with one significant digit and fraction 2, which gives 5 / 100.
        std::uint64_t mantissa = 0;
        int digits = 0;  // significant digits in mantissa, leading zeros aside
        bool overflow = false;
        const auto take = [&](char c) {
            if (digits == 0 && c == '0') return;
            const auto d = static_cast<std::uint64_t>(c - '0');
            // Tested before multiplying, because the product would wrap around unnoticed. After
            // 1844674407370955161 a 5 still fits and makes the largest 64-bit value, while a 6
            // sets the flag. The flag then stays set and the mantissa is no longer used.
            if (mantissa > (UINT64_MAX - d) / 10) overflow = true;
            if (!overflow) mantissa = mantissa * 10 + d;
            ++digits;
        };
        // Nothing more is taken after a leading zero, so "012" reads as 0 and the caller refuses
        // the 1 that follows.
        if (*m_p == '0') {
            ++m_p;
        } else {
            while (m_p != m_end && digit(*m_p)) take(*m_p++);
        }
        int fraction = 0;
        bool whole = true;
        if (m_p != m_end && *m_p == '.') {
            whole = false;
            ++m_p;
            if (m_p == m_end || !digit(*m_p)) return false;
            while (m_p != m_end && digit(*m_p)) {
                take(*m_p++);
                ++fraction;
            }
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            whole = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (m_p == m_end || !digit(*m_p)) return false;
            while (m_p != m_end && digit(*m_p)) ++m_p;
            // A number with an exponent is kept as a double even when its value is whole: 1e2 is
            // floating, and int32() accepts it as 100.
            return floating(start, parent);
        }
        if (whole && !overflow) {
            if (!negative) {
                m_last = add(kind::unsigned_integer, parent);
                m_doc.m_values[m_last].u = mantissa;
                return true;
            }
            // The negative range reaches one further than the positive. A mantissa of
            // 9223372036854775808 does not fit in a signed 64-bit integer before it is negated, so
            // INT64_MIN is given directly. Anything beyond becomes a double.
            if (mantissa <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
                m_last = add(kind::integer, parent);
                m_doc.m_values[m_last].i = mantissa == static_cast<std::uint64_t>(INT64_MAX) + 1
                                               ? INT64_MIN
                                               : -static_cast<std::int64_t>(mantissa);
                return true;
            }
        }
        // A short decimal is exact as mantissa / 10^fraction: both are exact doubles and the
        // division rounds once, as reading the text does.
        if (!whole && !overflow && digits <= 15 && fraction <= 22) {
            static constexpr double k_tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            const double v = static_cast<double>(mantissa) / k_tens[fraction];
            m_last = add(kind::floating, parent);
            // The sign is applied last, so -0.0 stays a negative zero, which the unsigned mantissa
            // could not carry.
            m_doc.m_values[m_last].f = negative ? -v : v;
            return true;
        }
        return floating(start, parent);
    }

    bool floating(const char* start, std::uint32_t parent) {
        // strtod needs a terminating zero and must not read past the number, hence the copy.
        const std::string token(start, m_p);
        const double v = std::strtod(token.c_str(), nullptr);
        // A number too large, such as 1e999, comes back as infinity and is refused.
        if (!std::isfinite(v)) return false;
        m_last = add(kind::floating, parent);
        m_doc.m_values[m_last].f = v;
        return true;
    }

    const char* m_p;
    const char* m_end;
    json_document& m_doc;
    std::vector<std::uint32_t> m_open;  // children of the open containers, in file order
    std::uint32_t m_last = 0;           // the value just read
};

// Searches by halving, which works only for an object whose children close() has sorted. An empty
// object has lo equal to hi and gives k_none.
std::uint32_t json_document::find(std::uint32_t object, std::string_view k) const {
    const value& o = m_values[object];
    const std::uint32_t* lo = m_children.data() + o.first;
    const std::uint32_t* hi = lo + o.count;
    const std::uint32_t* at = std::lower_bound(
        lo, hi, k, [this](std::uint32_t v, std::string_view x) { return key(v) < x; });
    return at != hi && key(*at) == k ? *at : k_none;
}

// Climbs from the value to the root by the parent links, so the parts come out last first and are
// joined in reverse. In {"a":[5,6]} the 6 gives "/a/1", and the root gives an empty string.
std::string json_document::pointer(std::uint32_t v) const {
    std::vector<std::string> parts;
    for (; m_values[v].parent != k_none; v = m_values[v].parent) {
        const std::uint32_t p = m_values[v].parent;
        if (m_values[p].type == kind::object) {
            parts.push_back(escape_pointer_token(key(v)));
        } else {
            const value& a = m_values[p];
            // A value does not store its index, so it is looked up among its parent's children.
            // That takes time in proportion to the length of the array.
            const auto* at =
                std::find(m_children.data() + a.first, m_children.data() + a.first + a.count, v);
            parts.push_back(std::to_string(at - (m_children.data() + a.first)));
        }
    }
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += "/" + *it;
    return out;
}

const char* json_document::type_name(kind k) {
    switch (k) {
        case kind::null:
            return "null";
        case kind::boolean:
            return "boolean";
        case kind::string:
            return "string";
        case kind::array:
            return "array";
        case kind::object:
            return "object";
        // The three number kinds share one name, since JSON itself knows only "number".
        default:
            return "number";
    }
}

json_document parse_json(std::string_view text, const std::string& file) {
    json_document doc;
    // Decoding never makes a string longer than its source, so this limit on the text also keeps
    // the offsets into m_strings within 32 bits. A longer text goes to the second reader and ends
    // in a load_error in any case.
    if (text.size() < 0xF0000000u && json_parser(text, doc).parse()) return doc;
    strict_builder b;
    // The final `true` is nlohmann's strict mode, which refuses text after the root value as
    // json_parser does.
    const bool ok =
        slow_json::sax_parse(text.begin(), text.end(), &b, slow_json::input_format_t::json, true);
    if (!ok || !b.error_message.empty()) {
        throw load_error(file, b.error_pointer,
                         b.error_message.empty() ? "malformed JSON" : b.error_message);
    }
    throw load_error(file, "", "malformed JSON");  // both readers should refuse alike
}

json_document read_json_file(const std::string& path) {
    const auto text = read_plain_file(path);
    if (!text) throw load_error(path, "", "no such file");
    return parse_json(*text, path);
}

// A null counts as empty and any other single value as one element; for a string this is 1, not
// its length.
std::size_t node::size() const {
    const auto& v = m_doc->at(m_v);
    if (v.type == json_document::kind::object || v.type == json_document::kind::array)
        return v.count;
    return v.type == json_document::kind::null ? 0 : 1;
}

node node::at(std::string_view key) const {
    expect_object();
    const std::uint32_t v = m_doc->find(m_v, key);
    // The failure is raised on the object itself, so its place is that of the object which lacks
    // the key. The next line relies on fail() not returning, because k_none is no value's number.
    if (v == json_document::k_none) fail("missing \"" + std::string(key) + "\"");
    return node(v, *this);
}

node node::at(std::size_t index) const {
    expect_array();
    if (index >= size()) fail("no element " + std::to_string(index));
    return node(m_doc->child(m_v, index), *this);
}

void node::expect_object() const {
    if (!is_object()) fail(std::string("expected an object, found ") + type_name());
}

void node::expect_array() const {
    if (!is_array()) fail(std::string("expected an array, found ") + type_name());
}

// Refuses misspelled or unsupported fields. The failure is raised on the member, so the message
// points at the unknown field and not at the object around it.
void node::only(std::initializer_list<std::string_view> keys) const {
    expect_object();
    // Most keys differ from a known one in length, which decides at once.
    for (const json_member& m : members()) {
        bool known = false;
        for (const std::string_view k : keys)
            if (m.key == k) {
                known = true;
                break;
            }
        if (!known) m.value.fail("unknown field \"" + std::string(m.key) + "\"");
    }
}

// Nothing is converted: 0, 1 and "true" are refused.
bool node::boolean() const {
    if (type() != json_document::kind::boolean)
        fail(std::string("expected true or false, found ") + type_name());
    return m_doc->at(m_v).flag;
}

namespace {
// Any kind but the two whole ones is read from f, so callers test is_number first. Whole numbers
// beyond 2^53 may be rounded.
double as_double(const json_document::value& v) {
    switch (v.type) {
        case json_document::kind::integer:
            return static_cast<double>(v.i);
        case json_document::kind::unsigned_integer:
            return static_cast<double>(v.u);
        default:
            return v.f;
    }
}
bool is_number(json_document::kind k) {
    return k == json_document::kind::integer || k == json_document::kind::unsigned_integer ||
           k == json_document::kind::floating;
}
}  // namespace

float node::number() const {
    const auto& j = m_doc->at(m_v);
    if (!is_number(j.type)) fail(std::string("expected a number, found ") + type_name());
    const double v = as_double(j);
    if (!std::isfinite(v)) fail("number is not finite");
    // Must come before the cast, because converting a double outside float's range is undefined.
    if (std::fabs(v) > std::numeric_limits<float>::max()) fail("number is out of range");
    return static_cast<float>(v);
}

std::int32_t node::int32() const {
    const auto& j = m_doc->at(m_v);
    // A number written as a decimal or with an exponent is accepted when its value is whole: 3.0
    // and 1e2 pass, 2.5 does not. The range is tested while the value is still a double, since an
    // oversized cast would be undefined.
    if (j.type == json_document::kind::floating) {
        const double v = j.f;
        if (v != std::floor(v)) fail("expected a whole number");
        if (v < INT32_MIN || v > INT32_MAX) fail("whole number is out of range");
        return static_cast<std::int32_t>(v);
    }
    if (j.type == json_document::kind::unsigned_integer) {
        // Numbers without a sign arrive here, so only the upper limit matters: 2147483647 passes
        // and 2147483648 is refused.
        if (j.u > static_cast<std::uint64_t>(INT32_MAX)) fail("whole number is out of range");
        return static_cast<std::int32_t>(j.u);
    }
    if (j.type != json_document::kind::integer)
        fail(std::string("expected a whole number, found ") + type_name());
    if (j.i < INT32_MIN || j.i > INT32_MAX) fail("whole number is out of range");
    return static_cast<std::int32_t>(j.i);
}

// Makes a copy, for callers that keep the text longer than the document.
std::string node::string() const {
    return std::string(text());
}

std::string_view node::text() const {
    if (!is_string()) fail(std::string("expected a string, found ") + type_name());
    return m_doc->text(m_v);
}

}  // namespace kairon
