// The window's words: a language without a text reads it in English, every language the
// Settings offer has every text, and the system's locales pick the first language spoken.
#include "frontend/ui/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace kairon::frontend {
namespace {

TEST(strings, a_text_a_language_lacks_is_read_in_english) {
    // Two kinds of gap: "quit" is listed but empty, "settings" is not listed at all. Both must
    // fall through to the second table given to the phrasebook.
    const string_table partial{
        language::portuguese, "pt", "Português", {{say::resume, "Voltar"}, {say::quit, ""}}};
    const phrasebook s(partial, table_of(language::english));
    EXPECT_STREQ(s(say::resume), "Voltar");
    EXPECT_STREQ(s(say::quit), "Quit") << "an empty text is a missing one";
    EXPECT_STREQ(s(say::settings), "Settings");
    // Borrowing English texts does not change the language reported.
    EXPECT_EQ(s.lang(), language::portuguese);
}

TEST(strings, every_language_has_every_text_and_english_has_nothing_twice) {
    for (const language l : k_languages) {
        SCOPED_TRACE(code_of(l));
        // Cleared for each language and indexed by the text's id, so ids must lie from 0 to
        // k_text_count - 1.
        bool seen[k_text_count] = {};
        for (const auto& [id, t] : table_of(l).texts) {
            const int i = static_cast<int>(id);
            EXPECT_FALSE(seen[i]) << "text " << i << " twice";
            seen[i] = true;
            EXPECT_TRUE(t && *t) << "text " << i << " empty";
        }
        // The loop above sees only the entries a table has; a text left out shows up here, as an
        // index never marked.
        for (int i = 0; i < k_text_count; ++i) EXPECT_TRUE(seen[i]) << "text " << i << " missing";
    }
}

TEST(strings, a_texts_argument_goes_where_it_says) {
    EXPECT_EQ(phrasebook(language::english).with(say::hint_jump, "Up"), "Jump: Up");
    EXPECT_EQ(phrasebook(language::spanish).with(say::hint_charge, "F"),
              "Disparo cargado: mantén F");
    EXPECT_EQ(phrasebook().with(say::resume, "x"), "Resume") << "no %s: the text as it stands";
}

TEST(strings, the_first_preferred_locale_we_speak_picks_the_language) {
    struct locale_case {
        std::vector<std::string> locales;
        language expected;
    };
    // The order of the list decides, not the order of our languages: "fr-FR" and "de" are passed
    // over for "ES". Region, separator and letter case do not matter, but the language part must
    // match whole, so "ptx" is not Portuguese. "en-GB" before "pt" is a real match for English,
    // not the fallback.
    const locale_case cases[] = {
        {{}, language::english},
        {{"pt-BR"}, language::portuguese},
        {{"es_MX", "pt"}, language::spanish},
        {{"fr-FR", "de", "ES"}, language::spanish},
        {{"fr", "ja"}, language::english},
        {{"ptx"}, language::english},
        {{"en-GB", "pt"}, language::english},
    };
    for (const auto& c : cases) {
        // front() on an empty list is undefined, hence the name for the first case.
        SCOPED_TRACE(c.locales.empty() ? "none" : c.locales.front());
        EXPECT_EQ(language_for(c.locales), c.expected);
    }
    EXPECT_EQ(language_from_code("es"), language::spanish);
    EXPECT_EQ(language_from_code("xx"), language::english);
}

}  // namespace
}  // namespace kairon::frontend
