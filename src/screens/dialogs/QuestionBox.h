#pragma once
// The small box that asks a question with two answers, or tells something with one
// button. Each answer has a handler; one that returns true closes the box. A handler
// may open another box (this one or any other): that one then stays open. Enter gives
// the first answer, Escape the second (a lone button is both).
#include "screens/dialogs/ModalDialog.h"

#include <functional>
#include <string>
#include <string_view>

namespace lv {

class QuestionBox : public ModalDialog {
public:
    enum WidgetId : int32_t { kFirst = 41, kSecond = 42 };
    using Handler = std::function<bool()>;
    // How the screen's boxes look.
    struct Style {
        int font = 0;
        uint32_t wrap = 0;      // characters per line
        float questionY = 0.0f; // the text's middle in a question (centred vertically)
        float messageY = 0.0f;  // the same with one button
    };
    static Style menuStyle();
    static Style levelStyle();

    explicit QuestionBox(Style style) : style_(style) {}

    // The text of textKey, or `text` when one is given (the key still names the box);
    // captions are text keys. centred: the text stands in the box's middle, otherwise
    // at its top. Both handlers are cleared.
    GUIWindow& ask(GUIWindowStack& stack, uint32_t layerBase, std::u16string_view textKey,
                   std::u16string_view firstKey, std::u16string_view secondKey, bool centred,
                   std::u16string_view text = {});
    // One button, whose handler closes the box.
    GUIWindow& tell(GUIWindowStack& stack, uint32_t layerBase, std::u16string_view textKey,
                    std::u16string_view captionKey, std::u16string_view text = {});
    void setFirstHandler(Handler h) { first_ = std::move(h); }
    void setSecondHandler(Handler h) { second_ = std::move(h); }

    // The key that names the open box and the words it shows.
    const std::u16string& textKey() const { return textKey_; }
    const std::u16string& shownText() const { return shown_; }

private:
    GUIWindow& begin(GUIWindowStack& stack, uint32_t layerBase, std::u16string_view textKey,
                     std::u16string_view text);
    void clicked(int32_t id) override;

    Style style_;
    Handler first_;
    Handler second_;
    std::u16string textKey_;
    std::u16string shown_;
    // Every box opened anywhere gets the next number, so a handler can tell whether it
    // opened one (a box closed and another opened may reuse the window's memory).
    static inline uint32_t serial_ = 0;
};

} // namespace lv
