// One file's entities (a scene's, or a template's tree). First each entity and its parts are
// read, in file order, numbered as they come; then, once every entity has its number, the
// animation events, behaviour fields and buttons, whose references may point anywhere in the
// file. The first bad value throws load_error.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/catalogue.h"
#include "engine/json_reader.h"
#include "engine/loader/behaviour_reader.h"
#include "engine/loader/sprite_reader.h"
#include "engine/project.h"
#include "engine/scene_desc.h"

namespace kairon::loader {

class entity_reader {
public:
    // In a template, a nameless root is allowed and paths start at the root.
    entity_reader(const project& p, const catalogue& types, template_lookup templates,
                  sheet_lookup sheets, bool is_template)
        : m_project(p),
          m_types(types),
          m_templates(std::move(templates)),
          m_sheets(std::move(sheets)),
          m_is_template(is_template) {}

    // Reads `n` into `out`, a root when depth is 0.
    void read_entity(const node& n, entity_desc& out, int depth);
    // After every root is read: the parts that refer to other entities of the file.
    void finish(std::vector<entity_desc>& roots);

private:
    struct field_job {
        int number;
        std::size_t behaviour;  // index on the entity, or npos for template overrides
        node fields;
    };
    struct later {  // a part of entity `number` read by finish
        int number;
        node n;
    };

    // The name, tag, layer, place and turn, which a template instance may set too.
    void read_placement(const node& n, entity_desc& out);

    const project& m_project;
    const catalogue& m_types;
    template_lookup m_templates;
    sheet_lookup m_sheets;
    bool m_is_template;
    int m_next = 0;
    std::vector<field_job> m_fields;
    std::vector<later> m_buttons;
    std::vector<later> m_event_checks;
};

}  // namespace kairon::loader
