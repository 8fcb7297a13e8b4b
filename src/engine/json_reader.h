// Strict reading of the project's JSON files. Beyond the JSON grammar it refuses what would
// silently lose data or hang: duplicate keys, numbers that are not finite, nesting deeper
// than 64 levels. Every error is one line, `FILE:/json/pointer: message`.
//
// A parsed file is one flat document: every value in one array in file order (a container
// before what it holds), every string and key in one buffer, and each container's children
// in one more array (an object's by key, as a map would order them), so a document is a few
// allocations whatever its size, a member is found by a binary search, and an element by its
// index at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error_text.h"

namespace kairon {

// A bad file: what() is the whole line, `FILE:/json/pointer: message`, made safe to print
// on one line (see one_line), since it quotes what the file holds. Each part is shortened on
// its own, so a huge key in the pointer cannot crowd out the message.
class load_error : public std::runtime_error {
public:
    load_error(const std::string& file, const std::string& pointer, const std::string& message)
        : std::runtime_error(one_line(file, 160) + ":" +
                             one_line(pointer.empty() ? "/" : pointer, 120) + ": " +
                             one_line(message, 200)) {}
};

class json_document {
public:
    enum class kind : std::uint8_t {
        null,
        boolean,
        integer,
        unsigned_integer,
        floating,
        string,
        array,
        object
    };
    static constexpr std::uint32_t k_none = 0xffffffffu;

    struct value {
        kind type = kind::null;
        bool flag = false;  // booleans
        std::uint32_t parent = k_none;
        std::uint32_t key = 0;  // members: the key in the string buffer
        std::uint32_t key_size = 0;
        std::uint32_t count = 0;  // containers: what they hold; strings: their size
        std::uint32_t first = 0;  // containers: the first child in `children`; strings: the text
        union {
            double f;
            std::int64_t i;
            std::uint64_t u;
        };
        value() : u(0) {}
    };

    // A document of one null value.
    json_document() : m_values(1) {}

    const value& at(std::uint32_t v) const { return m_values[v]; }
    std::string_view key(std::uint32_t v) const {
        return {m_strings.data() + m_values[v].key, m_values[v].key_size};
    }
    std::string_view text(std::uint32_t v) const {
        return {m_strings.data() + m_values[v].first, m_values[v].count};
    }
    // The n-th child of a container (an object's in key order).
    std::uint32_t child(std::uint32_t v, std::size_t n) const {
        return m_children[m_values[v].first + n];
    }
    // An object's member, or k_none.
    std::uint32_t find(std::uint32_t object, std::string_view key) const;
    // The JSON pointer of a value ("/entities/3/name").
    std::string pointer(std::uint32_t v) const;
    static const char* type_name(kind k);

private:
    friend class json_parser;
    std::vector<value> m_values;
    std::vector<std::uint32_t> m_children;
    std::string m_strings;
};

// Parses text; `file` names it in errors.
json_document parse_json(std::string_view text, const std::string& file);
// Reads and parses a file.
json_document read_json_file(const std::string& path);

// A value inside a parsed file. Its JSON pointer is worked out only when an error needs it,
// by walking up from the value, so reading a good file builds no strings.
class node {
public:
    node(const json_document& doc, const std::string& file) : m_doc(&doc), m_file(&file) {}

    std::string pointer() const { return m_doc->pointer(m_v); }
    const std::string& file() const { return *m_file; }

    bool is_object() const { return type() == json_document::kind::object; }
    bool is_array() const { return type() == json_document::kind::array; }
    bool is_string() const { return type() == json_document::kind::string; }
    bool is_null() const { return type() == json_document::kind::null; }
    bool has(std::string_view key) const {
        return is_object() && m_doc->find(m_v, key) != json_document::k_none;
    }
    // As for JSON values generally: what a container holds, 0 for null, 1 for the rest.
    std::size_t size() const;

    node at(std::string_view key) const;  // must exist
    node at(std::size_t index) const;     // must be within size()
    void expect_object() const;
    void expect_array() const;
    // Refuses any key not in the list.
    void only(std::initializer_list<std::string_view> keys) const;

    // An object's members in key order: `for (const auto& m : n.members()) use(m.key, m.value)`.
    class member_range;
    member_range members() const;

    bool boolean() const;
    float number() const;  // finite, within float range
    std::int32_t int32() const;
    std::string string() const;
    std::string_view text() const;  // a string, valid while the document lives

    // Optional members with a default.
    bool boolean(const char* key, bool def) const { return has(key) ? at(key).boolean() : def; }
    float number(const char* key, float def) const { return has(key) ? at(key).number() : def; }
    std::int32_t int32(const char* key, std::int32_t def) const {
        return has(key) ? at(key).int32() : def;
    }
    std::string string(const char* key, const std::string& def) const {
        return has(key) ? at(key).string() : def;
    }

    [[noreturn]] void fail(const std::string& message) const {
        throw load_error(*m_file, pointer(), message);
    }

private:
    node(std::uint32_t v, const node& parent)
        : m_doc(parent.m_doc), m_v(v), m_file(parent.m_file) {}
    json_document::kind type() const { return m_doc->at(m_v).type; }
    const char* type_name() const { return json_document::type_name(type()); }

    const json_document* m_doc;
    std::uint32_t m_v = 0;
    const std::string* m_file;
};

struct json_member {
    std::string_view key;
    node value;
};

class node::member_range {
public:
    class iterator {
    public:
        iterator(const node& o, std::size_t n) : m_object(o), m_n(n) {}
        json_member operator*() const {
            const std::uint32_t v = m_object.m_doc->child(m_object.m_v, m_n);
            return {m_object.m_doc->key(v), node(v, m_object)};
        }
        iterator& operator++() {
            ++m_n;
            return *this;
        }
        bool operator!=(const iterator& o) const { return m_n != o.m_n; }

    private:
        node m_object;
        std::size_t m_n;
    };
    explicit member_range(const node& o) : m_object(o) {}
    iterator begin() const { return {m_object, 0}; }
    iterator end() const { return {m_object, m_object.size()}; }

private:
    node m_object;
};

inline node::member_range node::members() const {
    expect_object();
    return member_range(*this);
}

}  // namespace kairon
