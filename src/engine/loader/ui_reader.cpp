/*
 * Turns the JSON node of an entity's UI into a ui_desc, then ties its button to a real method. The
 * work takes two passes: read_ui copies values and names without looking at other entities, and
 * resolve_button later checks those names against the entity index. The second pass reads what the
 * first stored in the description, so it must run after it.
 */
#include "engine/loader/ui_reader.h"

#include <map>
#include <string>

#include "engine/catalogue.h"
#include "engine/loader/values.h"

namespace kairon::loader {

namespace {
ui_anchor read_anchor(const node& n) {
    static const std::map<std::string, ui_anchor> names{{"top-left", ui_anchor::top_left},
                                                        {"top", ui_anchor::top},
                                                        {"top-right", ui_anchor::top_right},
                                                        {"left", ui_anchor::left},
                                                        {"centre", ui_anchor::centre},
                                                        {"right", ui_anchor::right},
                                                        {"bottom-left", ui_anchor::bottom_left},
                                                        {"bottom", ui_anchor::bottom},
                                                        {"bottom-right", ui_anchor::bottom_right}};
    auto it = names.find(n.string());
    // The return below dereferences the iterator, so this relies on fail not returning.
    if (it == names.end()) n.fail("unknown anchor \"" + n.string() + "\"");
    return it->second;
}
}  // namespace

ui_desc read_ui(const node& n) {
    n.only({"anchor", "offset", "size", "slider", "image", "joystick", "button", "text"});
    ui_desc d;
    // An absent key leaves the field as ui_desc initialises it.
    if (n.has("anchor")) d.anchor = read_anchor(n.at("anchor"));
    if (n.has("offset")) d.offset = read_vec2(n.at("offset"));
    if (n.has("size")) d.size = read_vec2(n.at("size"));
    if (n.has("slider")) {
        const node s = n.at("slider");
        s.only({"min", "max", "value"});
        d.has_slider = true;
        d.slider_min = s.number("min", 0);
        d.slider_max = s.number("max", 1);
        // Read after the maximum, which is its default: {"max": 5} gives a range of 0 to 5 and a
        // value of 5.
        d.slider_value = s.number("value", d.slider_max);
    }
    if (n.has("image")) {
        const node s = n.at("image");
        s.only({"colour"});
        d.has_image = true;
        if (s.has("colour")) d.image_colour = read_colour(s.at("colour"));
    }
    // Unlike the parts given as objects, which count as present even when empty, this one is a
    // flag, and false leaves it off.
    if (n.has("joystick")) d.has_joystick = n.at("joystick").boolean();
    if (n.has("text")) {
        const node s = n.at("text");
        s.only({"text", "size", "colour", "name_of"});
        d.has_text = true;
        d.text = s.string("text", "");
        d.text_name_of = s.string("name_of", "");
        d.text_size = s.number("size", 24);
        if (s.has("colour")) d.text_colour = read_colour(s.at("colour"));
    }
    if (n.has("button")) {
        const node s = n.at("button");
        s.only({"target", "behaviour", "method"});
        d.has_button = true;
        // Both names are kept as text, with no default; the target stays unread until
        // resolve_button.
        d.button_behaviour = s.at("behaviour").string();
        d.button_method = s.at("method").string();
    }
    return d;
}

// Needs d.ui set, with the button's names already in it.
void resolve_button(const node& button, entity_desc& d, const entity_index& index) {
    const node tn = button.at("target");
    d.ui->button_target = index.resolve(tn);
    const entity_desc& t = index.at(d.ui->button_target);
    const behaviour_type* bt = nullptr;
    // Should several behaviours match, the last one is kept.
    for (const auto& b : t.behaviours)
        if (b.type->name == d.ui->button_behaviour) bt = b.type;
    if (!bt)
        button.at("behaviour")
            .fail("entity \"" + t.name + "\" has no behaviour \"" + d.ui->button_behaviour + "\"");
    // Failing on the method's own node makes the error point at that name, not at the whole
    // button.
    if (!bt->method(d.ui->button_method))
        button.at("method").fail("unknown callable method \"" + d.ui->button_method + "\" of " +
                                 bt->name);
}

}  // namespace kairon::loader
