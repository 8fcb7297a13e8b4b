#include "engine/json_reader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "engine/asset_source.h"
#include "engine/block_pool.h"

namespace kairon {

namespace detail {
void* document_allocate(std::size_t bytes) {
    return pool_allocate(block_pool::documents, bytes);
}
void document_release(void* p) noexcept {
    pool_release(p);
}
}  // namespace detail

namespace {

constexpr std::size_t k_max_depth = 64;

std::string escape_pointer_token(const std::string& key) {
    if (key.find_first_of("~/") == std::string::npos) return key;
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

// Builds the document itself so it can refuse duplicate keys, infinite numbers and deep nesting.
class strict_builder : public nlohmann::json_sax<json> {
public:
    strict_builder() = default;  // NOLINT(bugprone-exception-escape): nothing in it throws

    json root;
    std::string error_pointer;
    std::string error_message;

    bool null() override { return add(json(nullptr)); }
    bool boolean(bool v) override { return add(json(v)); }
    bool number_integer(number_integer_t v) override { return add(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(json(v)); }
    bool number_float(number_float_t v, const string_t&) override {
        if (!std::isfinite(v)) return fail(pointer_here(), "number is not finite");
        return add(json(v));
    }
    bool string(string_t& v) override { return add(json(std::move(v))); }
    bool binary(binary_t&) override { return fail(pointer_here(), "binary values are not JSON"); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    // The member's place is made with its key, so that one search of the object both finds a
    // duplicate and places the value that follows.
    bool key(string_t& k) override {
        frame& f = m_stack.back();
        auto [at, fresh] = f.value->get_ref<json::object_t&>().try_emplace(k);
        f.key = std::move(k);  // the lexer refills its buffer for the next token
        if (!fresh) return fail(pointer_here(), "duplicate key \"" + f.key + "\"");
        f.member = &at->second;
        return true;
    }
    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        if (const auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        if (what.rfind("number overflow", 0) == 0)
            return fail(pointer_here(), "number is not finite (" + token + ")");
        if (what.rfind("parse error ", 0) == 0)
            what = what.substr(12);  // keeps "at line L, column C: ..."
        return fail(pointer_here(), "malformed JSON " + what);
    }

private:
    struct frame {
        json* value;
        std::string key;
        json* member = nullptr;   // objects: the place of the member being read
        bool child_open = false;  // arrays: the last element is still being read
    };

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

    bool fail(std::string pointer, std::string message) {
        if (error_message.empty()) {
            error_pointer = std::move(pointer);
            error_message = std::move(message);
        }
        return false;
    }

    json* place(json v) {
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

    bool add(json v) {
        place(std::move(v));
        return true;
    }

    bool open(json v) {
        if (m_stack.size() >= k_max_depth)
            return fail(pointer_here(), "nested more than 64 levels deep");
        json* at = place(std::move(v));
        if (!m_stack.empty()) m_stack.back().child_open = true;
        m_stack.push_back({at, {}, nullptr, false});
        return true;
    }

    bool close() {
        m_stack.pop_back();
        if (!m_stack.empty()) m_stack.back().child_open = false;
        return true;
    }

    std::vector<frame> m_stack;
};

}  // namespace

json parse_json(std::string_view text, const std::string& file) {
    strict_builder b;
    const bool ok = json::sax_parse(text.begin(), text.end(), &b, json::input_format_t::json, true);
    if (!ok || !b.error_message.empty()) {
        throw load_error(file, b.error_pointer,
                         b.error_message.empty() ? "malformed JSON" : b.error_message);
    }
    return std::move(b.root);
}

json read_json_file(const std::string& path) {
    const auto text = read_plain_file(path);
    if (!text) throw load_error(path, "", "no such file");
    return parse_json(*text, path);
}

namespace {
// Depth-first search for the address of `target` below `at`, writing its pointer.
bool find_path(const json& at, const json* target, std::string& path) {
    if (&at == target) return true;
    const std::size_t mark = path.size();
    if (at.is_object()) {
        for (auto it = at.begin(); it != at.end(); ++it) {
            path += "/" + escape_pointer_token(it.key());
            if (find_path(it.value(), target, path)) return true;
            path.resize(mark);
        }
    } else if (at.is_array()) {
        for (std::size_t i = 0; i < at.size(); ++i) {
            path += "/" + std::to_string(i);
            if (find_path(at[i], target, path)) return true;
            path.resize(mark);
        }
    }
    return false;
}
}  // namespace

std::string node::pointer() const {
    std::string path;
    find_path(*m_root, m_j, path);
    return path;
}

node node::at(const std::string& key) const {
    expect_object();
    auto it = m_j->find(key);
    if (it == m_j->end()) fail("missing \"" + key + "\"");
    return node(*it, *this);
}

node node::at(std::size_t index) const {
    expect_array();
    return node((*m_j)[index], *this);
}

void node::expect_object() const {
    if (!m_j->is_object()) fail(std::string("expected an object, found ") + m_j->type_name());
}

void node::expect_array() const {
    if (!m_j->is_array()) fail(std::string("expected an array, found ") + m_j->type_name());
}

void node::only(std::initializer_list<std::string_view> keys) const {
    expect_object();
    // Views, not C strings: most keys differ from a known one in length, which decides at once.
    for (auto it = m_j->begin(); it != m_j->end(); ++it) {
        const std::string_view key = it.key();
        bool known = false;
        for (const std::string_view k : keys)
            if (key == k) {
                known = true;
                break;
            }
        if (!known) node(it.value(), *this).fail("unknown field \"" + it.key() + "\"");
    }
}

bool node::boolean() const {
    if (!m_j->is_boolean()) fail(std::string("expected true or false, found ") + m_j->type_name());
    return m_j->get<bool>();
}

float node::number() const {
    if (!m_j->is_number()) fail(std::string("expected a number, found ") + m_j->type_name());
    const double v = m_j->get<double>();
    if (!std::isfinite(v)) fail("number is not finite");
    if (std::fabs(v) > std::numeric_limits<float>::max()) fail("number is out of range");
    return static_cast<float>(v);
}

std::int32_t node::int32() const {
    if (m_j->is_number_float()) {
        const double v = m_j->get<double>();
        if (v != std::floor(v)) fail("expected a whole number");
        if (v < INT32_MIN || v > INT32_MAX) fail("whole number is out of range");
        return static_cast<std::int32_t>(v);
    }
    if (m_j->is_number_unsigned()) {
        if (m_j->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
            fail("whole number is out of range");
        return static_cast<std::int32_t>(m_j->get<std::uint64_t>());
    }
    if (!m_j->is_number_integer())
        fail(std::string("expected a whole number, found ") + m_j->type_name());
    const std::int64_t v = m_j->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) fail("whole number is out of range");
    return static_cast<std::int32_t>(v);
}

std::string node::string() const {
    if (!m_j->is_string()) fail(std::string("expected a string, found ") + m_j->type_name());
    return m_j->get<std::string>();
}

}  // namespace kairon
