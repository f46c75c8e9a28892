#pragma once
// Translation of a window and of everything below it: dialog templates carry catalog ids as their
// texts, and each window whose whole text is an id is given the id's text.

#include "platform/ui/window.h"
#include "platform/ui/window_tree.h"

#include <string>

namespace auroraforge_commons {

// Replaces the text of `window` and of each of its descendants (any class; an edit box's text is
// its content) with translator.Translate(text) when translator.HasTranslation(text) is true: only a
// whole, exactly matching id is replaced, and each window is visited once. An empty text is left
// alone, so empty controls stay empty even in a catalog that holds an empty id. `Translator` has
// the two lookups of libi18nlite::CDefaultTranslator. User-interface thread of `window`.
template <class Translator>
void TranslateWindowTree(HWND window, const Translator& translator) {
    const auto translate = [&translator](const platform::ui::Window& target) {
        const std::wstring text = target.Text();
        if (!text.empty() && translator.HasTranslation(text)) target.SetText(translator.Translate(text));
    };
    const platform::ui::Window root(window);
    translate(root);
    for (const platform::ui::Window& descendant : platform::ui::ListDescendants(root)) translate(descendant);
}

}  // namespace auroraforge_commons
