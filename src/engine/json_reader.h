// Strict reading of the project's JSON files. Beyond the JSON grammar it refuses what would
// silently lose data or hang: duplicate keys, numbers that are not finite, nesting deeper
// than 64 levels. Every error is one line, `FILE:/json/pointer: message`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/error_text.h"

namespace kairon {

namespace detail {
// Memory for the values of a parsed document. A scene of thousands of entities is hundreds of
// thousands of small values, made together and dropped together: they come out of blocks, one
// after the other, and a block goes back to the heap once all of its values are gone. The heap
// never holds them one by one, so dropping a document is no long walk over freed pieces.
void* document_allocate(std::size_t bytes);
void document_release(void* p) noexcept;

template <class T>
struct document_allocator {
    using value_type = T;
    document_allocator() noexcept = default;
    template <class U>
    document_allocator(const document_allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(document_allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { document_release(p); }
    template <class U>
    bool operator==(const document_allocator<U>&) const noexcept {
        return true;
    }
};
}  // namespace detail

// nlohmann's JSON (objects ordered by key, as nlohmann::json) over the memory above.
using json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, double, detail::document_allocator>;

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

// Parses text; `file` names it in errors.
json parse_json(std::string_view text, const std::string& file);
// Reads and parses a file.
json read_json_file(const std::string& path);

// A value inside a parsed file. Its JSON pointer is worked out only when an error needs it,
// by finding the value in its document, so reading a good file builds no strings.
class node {
public:
    node(const json& root, const std::string& file) : m_j(&root), m_root(&root), m_file(&file) {}

    const json& raw() const { return *m_j; }
    std::string pointer() const;
    const std::string& file() const { return *m_file; }

    bool is_object() const { return m_j->is_object(); }
    bool is_array() const { return m_j->is_array(); }
    bool is_string() const { return m_j->is_string(); }
    bool is_null() const { return m_j->is_null(); }
    bool has(const char* key) const { return m_j->is_object() && m_j->contains(key); }
    std::size_t size() const { return m_j->size(); }

    node at(const std::string& key) const;  // must exist
    node at(std::size_t index) const;
    void expect_object() const;
    void expect_array() const;
    // Refuses any key not in the list.
    void only(std::initializer_list<std::string_view> keys) const;

    bool boolean() const;
    float number() const;  // finite, within float range
    std::int32_t int32() const;
    std::string string() const;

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
    node(const json& j, const node& parent)
        : m_j(&j), m_root(parent.m_root), m_file(parent.m_file) {}

    const json* m_j;
    const json* m_root;
    const std::string* m_file;
};

}  // namespace kairon
