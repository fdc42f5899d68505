#pragma once
// Immediate-mode labels and buttons for debug overlays, drawn over every canvas once per frame.
// Rectangles are screen pixels with the origin at the TOP-left and y down (the usual convention
// of immediate-mode interfaces; a label at (0, 0) sits in the top-left corner).
//
// Calls made during the frame, and the GUI callbacks run by the renderer's GUI pass, are
// collected and drawn in call order by UiRenderer after the canvases, then dropped. Button reads
// the pointer given to the current pass, so call it from a GUI callback; it reports a click on
// the release over the same button that was pressed. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct GuiStyle {
    float fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;      // drawn bold where the renderer can
    bool wordWrap = false;  // break lines at the inner width
    Color textColor{1, 1, 1, 1};
    Color background = Color::Clear();         // filled behind the text; clear draws nothing
    Color pressedBackground = Color::Clear();  // buttons while held
    float paddingLeft = 0;                     // pixels between the rectangle and the text
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float margin = 0;  // pixels kept free around automatically placed controls
};

// The pointer as the GUI sees it: top-left pixels.
struct GuiPointer {
    Vector2 position;
    bool pressed = false;  // went down this frame
    bool held = false;
    bool released = false;  // went up this frame
};

struct GuiCommand {
    Rect rect;         // top-left pixels
    std::string text;  // UTF-8
    GuiStyle style;
    bool pressed = false;  // a button being held
};

class ImmediateGui {
public:
    static GuiStyle LabelStyle();
    static GuiStyle BoxStyle();
    static GuiStyle ButtonStyle();

    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = LabelStyle());
    static void Box(const Rect& rect, std::string_view text, const GuiStyle& style = BoxStyle());
    // True in the pass where the button is clicked.
    static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = ButtonStyle());

    // Run once per frame by the GUI pass; an empty callback is not added (id 0).
    static int AddGuiCallback(std::function<void()> callback);
    static void RemoveGuiCallback(int id);

    // The GUI pass: takes the frame's pointer and runs the callbacks.
    static void RunPass(const GuiPointer& pointer);
    // What was asked for since the last call, in order; the list is emptied.
    static std::vector<GuiCommand> TakeCommands();
    // Forgets callbacks, commands and pointer state.
    static void Reset();
};

}  // namespace engine
