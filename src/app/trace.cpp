/*
 * Turns world events into lines of text: each observer callback shapes its detail and passes it to
 * line(), which stamps the time, applies the quiet setting and escapes the text. Quiet mode lets
 * only errors and the end line through. dump() writes straight to the stream instead, so its
 * entity rows appear in quiet mode too and carry the world's own time.
 */
#include "app/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kairon::app {

std::string fixed3(double v) {
    // Anything that would round to zero becomes plain zero: -0.0004 would otherwise keep its sign
    // in print.
    if (std::fabs(v) < 0.0005) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

namespace {
std::string_view name_of(const entity* e) {
    return e ? std::string_view(e->name()) : std::string_view("-");
}

// One event is one line: tabs, line breaks and other control bytes in names and details are
// written as escapes, so no text can split or forge a line.
void put_escaped(std::ostream& out, std::string_view text) {
    for (char c : text) {
        // As unsigned, bytes from 0x80 up pass unchanged and UTF-8 stays whole; a signed char
        // would make them negative and so less than 0x20.
        const auto u = static_cast<unsigned char>(c);
        // The backslash is doubled so that a name holding a real backslash and a "t" differs from
        // an escaped tab.
        if (c == '\\')
            out << "\\\\";
        else if (c == '\t')
            out << "\\t";
        else if (c == '\n')
            out << "\\n";
        else if (c == '\r')
            out << "\\r";
        else if (u < 0x20 || u == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            // High digit first: byte 0x1b gives 1 and 11, written \x1b.
            out << "\\x" << hex[u >> 4] << hex[u & 15];
        } else {
            out << c;
        }
    }
}
}  // namespace

double trace_writer::line_time() {
    // After a line at 2.000, an event of time 1.980 is written as 2.000, so times never run
    // backwards.
    m_last_time = std::max(m_last_time, m_world.time());
    return m_last_time;
}

void trace_writer::line(const char* kind, std::string_view entity, std::string_view detail,
                        bool always) {
    // Taken before the quiet test, so suppressed lines still move the last time on and quiet
    // output carries the same times as full output.
    const double t = line_time();
    if (m_quiet && !always) return;
    m_out << fixed3(t) << '\t' << kind << '\t';
    put_escaped(m_out, entity);
    m_out << '\t';
    put_escaped(m_out, detail);
    m_out << '\n';
}

void trace_writer::on_scene(std::string_view name, int build_index) {
    line("scene", "-", std::string(name) + " " + std::to_string(build_index));
}
void trace_writer::on_log(const entity* source, std::string_view text) {
    line("log", name_of(source), text);
}
void trace_writer::on_error(const entity* source, std::string_view message) {
    ++m_errors;
    line("error", name_of(source), message, true);
}
void trace_writer::on_anim(const entity& e, std::string_view state) {
    line("anim", e.name(), state);
}
void trace_writer::on_sound(const entity& e, int index, bool play) {
    line("sound", e.name(), (play ? "play " : "stop ") + std::to_string(index));
}
void trace_writer::on_spawn(const entity& e, std::string_view tmpl, vec3 pos, vec3 rot) {
    // The detail is the template, x, y and the rotation about y; the other components are not
    // traced.
    line("spawn", e.name(),
         std::string(tmpl) + " " + fixed3(pos.x) + " " + fixed3(pos.y) + " " + fixed3(rot.y));
}
void trace_writer::on_destroy(const entity& e) {
    line("destroy", e.name(), "");
}
void trace_writer::on_vibrate() {
    line("vibrate", "-", "");
}
void trace_writer::on_ads(std::string_view detail) {
    line("ads", "-", detail);
}
void trace_writer::on_url(std::string_view address) {
    line("url", "-", address);
}

void trace_writer::end(std::uint64_t frames) {
    line("end", "-", std::to_string(frames), true);
}

void trace_writer::dump() {
    for (const entity* e : m_world.entities()) {
        const vec3 p = e->position();
        vec2 v;
        if (auto b = e->body()) v = b->velocity();
        m_out << fixed3(m_world.time()) << "\tentity\t";
        put_escaped(m_out, e->name());
        m_out << "\ttag=";
        put_escaped(m_out, e->tag());
        m_out << " x=" << fixed3(p.x) << " y=" << fixed3(p.y) << " roty=" << fixed3(e->rotation().y)
              << " vx=" << fixed3(v.x) << " vy=" << fixed3(v.y)
              << " active=" << (e->active() ? 1 : 0) << '\n';
    }
}

}  // namespace kairon::app
