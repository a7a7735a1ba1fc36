// The five built-in application profiles. Labels, titles and subtitles are the applications'
// own English names for their commands, not translated texts.

#include "model/shortcuts/AppShortcutProfile.h"

#include <initializer_list>
#include <utility>

namespace fingora {

namespace {

using M = ActiveModifiers;
using CatalogPairs = std::initializer_list<std::pair<const char *, const char *>>;

const M setShift {M::shift};
const M setControl {M::control};
const M setOption {M::option};
const M setCommand {M::command};
const M setShiftCommand {M::shift, M::command};
const M setOptionCommand {M::option, M::command};
const M setOptionShiftCommand {M::option, M::shift, M::command};
const M setControlShift {M::control, M::shift};
const M setControlCommand {M::control, M::command};
const M setControlOptionCommand {M::control, M::option, M::command};
const M setControlOptionShiftCommand {M::control, M::option, M::shift, M::command};
const M setControlShiftCommand {M::control, M::shift, M::command};
const M setOptionShift {M::option, M::shift};

QString catalogText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QHash<QString, QString> catalogLabels(CatalogPairs pairs)
{
    QHash<QString, QString> out;
    for (const auto &[key, label] : pairs)
        out.insert(catalogText(key), catalogText(label));
    return out;
}

MouseGesture catalogGesture(GestureButton button, GestureMotion motion, const char *label,
    MouseGestureContext context)
{
    return MouseGesture {button, motion, catalogText(label), context};
}

ToolFocusHotkey catalogHotkey(const char *combo, const char *label, MouseGestureContext context,
    const char *key = nullptr, std::optional<M> modifiers = std::nullopt)
{
    ToolFocusHotkey h;
    h.combo = catalogText(combo);
    h.label = catalogText(label);
    h.context = context;
    if (key)
        h.normalizedKey = catalogText(key);
    h.modifiers = modifiers;
    return h;
}

// The ten opacity keys of Affinity's move and brush tools: "1" to "9", then "0".
QList<ToolFocusHotkey> catalogOpacityHotkeys(MouseGestureContext context)
{
    QList<ToolFocusHotkey> out;
    for (int i = 1; i <= 10; ++i) {
        const QByteArray digit = QByteArray::number(i % 10);
        const QByteArray label = "Opacity " + QByteArray::number(i * 10) + "%";
        out << catalogHotkey(digit.constData(), label.constData(), context, digit.constData());
    }
    return out;
}

using C = MouseGestureContext;
using B = GestureButton;
using G = GestureMotion;

AppShortcutProfile makeAffinity()
{
    AppShortcutProfile p;
    p.id = QStringLiteral("affinity");
    p.displayName = QStringLiteral("Affinity");
    p.bundleMatchers = {QStringLiteral("com.canva.affinity"), QStringLiteral("com.seriflabs.affinity")};
    p.nameMatchers = {QStringLiteral("affinity")};
    p.behavior = AppShortcutProfile::Behavior::popup;
    p.panelHex = QStringLiteral("#211D1D");
    p.keyHex = QStringLiteral("#373434");
    p.accentHex = QStringLiteral("#A7F175");
    p.shortcuts[setCommand] = catalogLabels({{"0", "Zoom To Fit"}, {"1", "Zoom 100%"}, {"2", "Zoom 200%"},
        {"3", "Zoom 400%"}, {"4", "Zoom 800%"}, {"8", "Zoom Actual Size"}, {"9", "Zoom Pixel Size"},
        {"A", "Select All"}, {"B", "Bright/Contrast"}, {"C", "Copy"}, {"D", "Deselect"},
        {"E", "Merge Down"}, {"F", "Find"}, {"G", "Group"}, {"I", "Invert"}, {"J", "Duplicate"},
        {"K", "Find in Layers Panel"}, {"L", "Levels"}, {"M", "Curves"}, {"N", "New Document"},
        {"O", "Open"}, {"P", "Print"}, {"R", "Show Rulers"}, {"S", "Save"},
        {"T", "Character Panel"}, {"U", "HSL"}, {"V", "Paste"}, {"W", "Close"}, {"X", "Cut"},
        {"Z", "Undo"}, {"¨", "Show Grid"}, {"Å", "Show Guides"}});
    p.shortcuts[setShiftCommand] = catalogLabels({{"0", "Zoom To Selection"}, {"A", "Develop"},
        {"C", "Copy Merged"}, {"D", "Edit Detached"}, {"E", "Merge Selected"}, {"F", "Fade"},
        {"G", "Ungroup"}, {"H", "Hide Panels"}, {"I", "Invert"}, {"K", "Create Symbol"},
        {"M", "Place"}, {"N", "New Pixel Layer"}, {"O", "From Layer"}, {"P", "Document Setup"},
        {"R", "Rename"}, {"S", "Save As"}, {"T", "Typography"}, {"V", "Paste Style"},
        {"Z", "Redo"}, {"Å", "Spelling Options"}});
    p.shortcuts[setOptionCommand] = catalogLabels({{"0", "Zoom To Width"}, {"A", "Select All Layers"},
        {"L", "New Container Layer"}, {"M", "Warp Mesh"}, {"N", "New from Last Preset"},
        {"R", "Refine Edges"}, {"T", "Top Toolbar"}, {"V", "Paste Inside"}, {"W", "Close All"},
        {"Y", "View Pixels"}, {"¨", "Show Pixel Grid"}});
    p.shortcuts[setOptionShiftCommand] = catalogLabels({{"0", "Zoom To Document"}, {"B", "B&W"},
        {"E", "Merge Visible"}, {"N", "New from Clipboard"}, {"O", "Stack"}, {"P", "Panorama"},
        {"V", "Paste Without Format"}, {"W", "Export"}, {"Y", "Pixels (Retina)"},
        {"Ø", "Insert Index Mark"}});
    p.shortcuts[setShift] = catalogLabels({{"C", "Create Clipping Mask"}, {"P", "Picture Frame"}});
    p.shortcuts[setOption] = catalogLabels({{"Æ", "Select Next Layer"}, {"Ø", "Select Previous Layer"}});
    p.shortcuts[setControl] = catalogLabels({{"U", "Toggle Unicode"}, {"W", "Preview Mode"}});
    p.shortcuts[setControlShift]
        = catalogLabels({{"Æ", "List Increase Level"}, {"Ø", "List Decrease Level"}});
    p.shortcuts[setControlCommand] = catalogLabels({{"H", "Show All"}, {"L", "Unlock All"}, {"O", "Recent"},
        {"P", "Live Projection"}, {"V", "Paste FX"}});
    p.shortcuts[setControlOptionCommand] = catalogLabels({{"H", "Hide Others"}});
    p.shortcuts[setControlOptionShiftCommand] = catalogLabels({{"H", "Show Others"}});
    p.shortcuts[setControlShiftCommand] = catalogLabels({{"R", "Rotate Reset"}});

    p.mouseGestures[setOption] = {catalogGesture(B::left, G::drag, "Duplicate", C::object),
        catalogGesture(B::left, G::click, "Sample colour", C::brush)};
    p.mouseGestures[setOptionShift] = {catalogGesture(B::left, G::drag, "Duplicate on axis", C::object)};
    p.mouseGestures[setCommand] = {catalogGesture(B::left, G::drag, "Scale from center", C::scale),
        catalogGesture(B::scroll, G::scroll, "Zoom", C::view)};
    p.mouseGestures[setControl] = {catalogGesture(B::scroll, G::scroll, "Zoom", C::view),
        catalogGesture(B::left, G::click, "Context menu", C::tool)};
    p.mouseGestures[setShift] = {catalogGesture(B::left, G::drag, "Constrain", C::drag),
        catalogGesture(B::scroll, G::scroll, "Scroll horizontally", C::canvas)};
    p.dragGestures[setShift] = QStringLiteral("Constrain");
    p.toolShortcuts = {{QStringLiteral("V"), QStringLiteral("move")},
        {QStringLiteral("A"), QStringLiteral("node")}, {QStringLiteral("P"), QStringLiteral("pen")},
        {QStringLiteral("B"), QStringLiteral("brush")}};

    AppShortcutProfile::GestureTable move;
    move[setOption] = {catalogGesture(B::left, G::drag, "Duplicate object", C::object)};
    move[setOptionShift] = {catalogGesture(B::left, G::drag, "Duplicate on axis", C::object)};
    move[setCommand] = {catalogGesture(B::left, G::drag, "Scale from center", C::scale),
        catalogGesture(B::scroll, G::scroll, "Zoom view", C::view)};
    move[setShift] = {catalogGesture(B::left, G::drag, "Constrain move/scale", C::drag),
        catalogGesture(B::scroll, G::scroll, "Scroll horizontally", C::canvas)};
    AppShortcutProfile::GestureTable select;
    select[setShift] = {catalogGesture(B::left, G::click, "Add/remove selection", C::object),
        catalogGesture(B::left, G::drag, "Add/remove marquee", C::object)};
    select[setOption] = {catalogGesture(B::left, G::drag, "Subtract from selection", C::object)};
    select[setControl] = {catalogGesture(B::left, G::click, "Context menu", C::tool)};
    AppShortcutProfile::GestureTable brush;
    brush[setOption] = {catalogGesture(B::left, G::click, "Sample colour", C::brush)};
    brush[setOptionShift] = {catalogGesture(B::left, G::click, "Sample, keep stroke constrained", C::brush)};
    brush[setControl] = {catalogGesture(B::scroll, G::scroll, "Zoom", C::view),
        catalogGesture(B::left, G::click, "Context menu", C::tool)};
    brush[setShift] = {catalogGesture(B::left, G::drag, "Constrain stroke", C::drag),
        catalogGesture(B::scroll, G::scroll, "Scroll horizontally", C::canvas)};
    // Pen and node share one table (built twice, so no table is shared).
    auto penOrNode = [] {
        AppShortcutProfile::GestureTable t;
        t[setControl] = {catalogGesture(B::scroll, G::scroll, "Zoom", C::view),
            catalogGesture(B::left, G::click, "Context menu", C::tool)};
        t[setShift] = {catalogGesture(B::left, G::drag, "Constrain", C::drag),
            catalogGesture(B::scroll, G::scroll, "Scroll horizontally", C::canvas)};
        return t;
    };
    AppShortcutProfile::GestureTable artboard;
    artboard[setOption] = {catalogGesture(B::left, G::drag, "Duplicate artboard", C::object)};
    artboard[setShift] = {catalogGesture(B::left, G::drag, "Constrain resize/move", C::drag)};
    artboard[setCommand] = {catalogGesture(B::scroll, G::scroll, "Zoom artboard view", C::view)};
    p.toolIdleOverrides = {{QStringLiteral("move"), move}, {QStringLiteral("select"), select},
        {QStringLiteral("brush"), brush}, {QStringLiteral("pen"), penOrNode()},
        {QStringLiteral("node"), penOrNode()}, {QStringLiteral("artboard"), artboard}};

    auto mode = [](const char *id, const char *title, const char *symbol, const char *subtitle,
                    QList<ToolFocusHotkey> hotkeys) {
        return ToolFocusMode {catalogText(id), catalogText(title), catalogText(symbol), catalogText(subtitle), hotkeys};
    };
    QList<ToolFocusHotkey> moveKeys {catalogHotkey("V", "Move Tool", C::tool, "V")};
    moveKeys << catalogOpacityHotkeys(C::object);
    moveKeys << catalogHotkey("⌘J", "Duplicate object", C::object, "J", setCommand)
             << catalogHotkey("⌘G", "Group objects", C::object, "G", setCommand)
             << catalogHotkey("⌘⇧G", "Ungroup", C::object, "G", setShiftCommand)
             << catalogHotkey("⌘Ø/Æ", "Move layer order", C::object, "Ø", setCommand)
             << catalogHotkey("⌘Ø/Æ", "Move layer order", C::object, "Æ", setCommand)
             << catalogHotkey("⌘⇧Ø/Æ", "Send back/front", C::object, "Ø", setShiftCommand)
             << catalogHotkey("⌘⇧Ø/Æ", "Send back/front", C::object, "Æ", setShiftCommand)
             << catalogHotkey("⌥ drag", "Duplicate", C::object)
             << catalogHotkey("⌘ drag", "Scale from center", C::scale);
    QList<ToolFocusHotkey> brushKeys {catalogHotkey("B", "Brush Tool", C::brush, "B")};
    brushKeys << catalogOpacityHotkeys(C::brush);
    brushKeys << catalogHotkey("⇧ click", "Straight stroke", C::brush, nullptr, setShift)
              << catalogHotkey("⌥ click", "Sample colour", C::brush)
              << catalogHotkey("⌃⌥ drag", "Size / hardness", C::brush);
    p.toolFocusModes = {
        mode("select", "Select", "cursorarrow.rays", "Selection operations",
            {catalogHotkey("⇧ click", "Add/remove selection", C::object, nullptr, setShift),
                catalogHotkey("⌥ drag", "Subtract selection", C::object, nullptr, setOption),
                catalogHotkey("⌘A", "Select All", C::object, "A", setCommand),
                catalogHotkey("⌘D", "Deselect", C::object, "D", setCommand)}),
        mode("move", "Move", "cursorarrow", "Objects, duplicate and scale", moveKeys),
        mode("brush", "Brush", "paintbrush.pointed", "Paint, opacity and sample", brushKeys),
        mode("pen", "Pen", "pencil.tip", "Draw paths and constrain strokes",
            {catalogHotkey("P", "Pen Tool", C::tool, "P"), catalogHotkey("A", "Node Tool", C::tool, "A"),
                catalogHotkey("Return", "To Curves", C::tool, "RETURN", setCommand),
                catalogHotkey("⇧ drag", "Constrain", C::drag), catalogHotkey("⌃ scroll", "Zoom", C::view)}),
        mode("node", "Node", "point.topleft.down.curvedto.point.bottomright.up",
            "Edit curves and handles",
            {catalogHotkey("A", "Node Tool", C::tool, "A"), catalogHotkey("P", "Pen Tool", C::tool, "P"),
                catalogHotkey("⇧ drag", "Constrain", C::drag),
                catalogHotkey("⌃ click", "Context menu", C::tool)}),
        mode("text", "Text", "textformat", "Formatting while editing text",
            {catalogHotkey("T", "Text Tool", C::tool, "T"),
                catalogHotkey("⌘B", "Bold", C::object, "B", setCommand),
                catalogHotkey("⌘I", "Italic", C::object, "I", setCommand),
                catalogHotkey("⌘U", "Underline", C::object, "U", setCommand),
                catalogHotkey("⌘T", "Character Panel", C::object, "T", setCommand),
                catalogHotkey("⌥⌘L", "Align Left", C::object, "L", setOptionCommand),
                catalogHotkey("⌥⌘C", "Align Centre", C::object, "C", setOptionCommand),
                catalogHotkey("⌥⌘R", "Align Right", C::object, "R", setOptionCommand),
                catalogHotkey("⌥←", "Tighten spacing", C::object, "LEFT", setOption),
                catalogHotkey("⌥→", "Loosen spacing", C::object, "RIGHT", setOption),
                catalogHotkey("⇧↵", "Line break", C::object, "RETURN", setShift)}),
        mode("crop", "Crop", "crop", "Crop and overlays",
            {catalogHotkey("C", "Crop Tool", C::tool, "C"), catalogHotkey("O", "Cycle overlay", C::object, "O"),
                catalogHotkey("⇧O", "Flip overlay", C::object, "O", setShift)}),
        mode("artboard", "Artboard", "rectangle.on.rectangle", "Artboards and page layout",
            {catalogHotkey("⌘J", "Duplicate artboard", C::object, "J", setCommand),
                catalogHotkey("⌘0", "Fit artboards", C::view, "0", setCommand),
                catalogHotkey("⌥ drag", "Duplicate artboard", C::object),
                catalogHotkey("⇧ drag", "Constrain resize/move", C::drag)}),
        mode("view", "View", "magnifyingglass", "Zoom, pan and canvas navigation",
            {catalogHotkey("⌘+", "Zoom In", C::view, "+", setCommand),
                catalogHotkey("⌘-", "Zoom Out", C::view, "-", setCommand),
                catalogHotkey("⌘0", "Zoom to Fit", C::view, "0", setCommand),
                catalogHotkey("⌘1", "Zoom 100%", C::view, "1", setCommand),
                catalogHotkey("⌃ scroll", "Zoom", C::view), catalogHotkey("⇧ scroll", "Horizontal scroll", C::canvas),
                catalogHotkey("Space drag", "Pan view", C::view, "SPACE")}),
    };
    // Under Wine the window class is the executable's name.
    p.linuxIds = {QStringLiteral("photo.exe"), QStringLiteral("designer.exe"),
        QStringLiteral("publisher.exe"), QStringLiteral("affinity.exe")};
    return p;
}

AppShortcutProfile makePhotoshop()
{
    AppShortcutProfile p;
    p.id = QStringLiteral("photoshop");
    p.displayName = QStringLiteral("Photoshop");
    p.bundleMatchers = {QStringLiteral("com.adobe.photoshop")};
    p.nameMatchers = {QStringLiteral("adobe photoshop"), QStringLiteral("photoshop")};
    p.panelHex = QStringLiteral("#001E36");
    p.keyHex = QStringLiteral("#0D3A5C");
    p.accentHex = QStringLiteral("#31A8FF");
    p.shortcuts[setCommand] = catalogLabels({{"N", "New Document"}, {"O", "Open"}, {"W", "Close"},
        {"S", "Save"}, {"Z", "Undo"}, {"X", "Cut"}, {"C", "Copy"}, {"V", "Paste"}, {"F", "Search"},
        {"K", "Preferences"}, {"T", "Free Transform"}, {"A", "Select All"}, {"D", "Deselect"},
        {"E", "Merge Layers"}, {"G", "Group Layers"}, {"J", "Layer Via Copy"}, {"L", "Levels"},
        {"M", "Curves"}, {"U", "Hue/Saturation"}, {"I", "Invert"}, {"H", "Extras"},
        {"R", "Rulers"}, {".", "Cancel"}, {"0", "Fit on Screen"}, {"1", "Zoom 100%"},
        {"+", "Zoom In"}, {"-", "Zoom Out"}});
    p.shortcuts[setShiftCommand] = catalogLabels({{"N", "New Layer"}, {"S", "Save As"}, {"Z", "Redo"},
        {"T", "Transform Again"}, {"J", "Layer Via Cut"}, {"E", "Merge Visible"},
        {"G", "Ungroup"}, {"D", "Reselect"}, {"I", "Select Inverse"}, {"C", "Copy Merged"},
        {"V", "Paste in Place"}, {"K", "Color Settings"}, {"L", "Auto Tone"},
        {"B", "Auto Color"}, {"U", "Desaturate"}, {"A", "Camera Raw"}, {"X", "Liquify"}});
    p.shortcuts[setOptionCommand] = catalogLabels({{"W", "Close All"}, {"P", "Close Others"},
        {"S", "Save a Copy"}, {"Z", "Toggle Last State"}, {"A", "All Layers"},
        {"R", "Select & Mask"}, {"G", "Clipping Mask"}, {"I", "Image Size"},
        {"C", "Canvas Size"}, {"T", "Transform Copy"}, {"E", "Stamp Selected"}});
    p.shortcuts[setOptionShiftCommand] = catalogLabels({{"K", "Kbd Shortcuts"}, {"S", "Save for Web"},
        {"W", "Export As"}, {"C", "ContentAware Scale"}, {"B", "Black & White"},
        {"L", "Auto Contrast"}, {"E", "Stamp Visible"}, {"T", "Transf. Again Copy"}});
    p.shortcuts[setControlCommand] = catalogLabels({{"F", "Last Filter"}});
    p.linuxIds = {QStringLiteral("photoshop.exe")};
    return p;
}

AppShortcutProfile makeResolve()
{
    AppShortcutProfile p;
    p.id = QStringLiteral("resolve");
    p.displayName = QStringLiteral("DaVinci Resolve");
    p.bundleMatchers = {QStringLiteral("com.blackmagic-design.davinciresolve")};
    p.nameMatchers = {QStringLiteral("davinci resolve")};
    p.panelHex = QStringLiteral("#28272E");
    p.keyHex = QStringLiteral("#3A3A41");
    p.accentHex = QStringLiteral("#E8483F");
    p.shortcuts[setCommand] = catalogLabels({{"Z", "Undo"}, {"X", "Cut"}, {"C", "Copy"}, {"V", "Paste"},
        {"A", "Select All"}, {"S", "Save Project"}, {"N", "New Timeline"}, {"I", "Import Media"},
        {"M", "Add/Edit Marker"}, {"T", "Add Transition"}, {"R", "Retime"},
        {"F", "Cinema Viewer"}, {"D", "Clip Duration"}, {"+", "Timeline Zoom In"},
        {"-", "Timeline Zoom Out"}, {",", "Preferences"}});
    p.shortcuts[setShiftCommand] = catalogLabels({{"Z", "Redo"}, {"S", "Save As"}, {"N", "New Bin"},
        {"X", "Ripple Cut"}, {"V", "Paste Insert"}, {"A", "Deselect All"},
        {"L", "Linked Selection"}, {"W", "Video Scopes"}, {"I", "Import Timeline"}});
    p.shortcuts[setOptionCommand]
        = catalogLabels({{"K", "Kbd Customize"}, {"L", "Linked Clips"}, {"G", "Grab Still"}});
    p.shortcuts[setOption] = catalogLabels({{"M", "Delete Marker"}, {"B", "Create Subclip"},
        {"V", "Paste Attributes"}, {"I", "Clear In"}, {"O", "Clear Out"}, {"X", "Clear In/Out"},
        {"F", "Enhanced Viewer"}, {"R", "Render Cache"}, {"S", "Add Serial Node"},
        {"T", "V-Only Transition"}});
    p.shortcuts[setShift] = catalogLabels({{"1", "Project Manager"}, {"2", "Media"}, {"3", "Cut"},
        {"4", "Edit"}, {"5", "Fusion"}, {"6", "Color"}, {"7", "Fairlight"}, {"8", "Deliver"},
        {"9", "Project Settings"}, {"A", "Mark Selection"}, {"Z", "Zoom to Fit"},
        {"F", "Fullscreen Viewer"}, {"R", "Freeze Frame"}, {"M", "Modify Marker"},
        {"T", "A-Only Transition"}, {"F10", "Ripple Overwr."}, {"F11", "Fit to Fill"},
        {"F12", "Append to End"}});
    // The Linux build's desktop file and window class.
    p.linuxIds = {QStringLiteral("com.blackmagicdesign.resolve"), QStringLiteral("resolve")};
    return p;
}

AppShortcutProfile makePremiere()
{
    AppShortcutProfile p;
    p.id = QStringLiteral("premiere");
    p.displayName = QStringLiteral("Premiere Pro");
    p.bundleMatchers = {QStringLiteral("com.adobe.premierepro")};
    p.nameMatchers = {QStringLiteral("premiere")};
    p.panelHex = QStringLiteral("#00005B");
    p.keyHex = QStringLiteral("#1B1B73");
    p.accentHex = QStringLiteral("#9999FF");
    p.shortcuts[setCommand] = catalogLabels({{"N", "New Sequence"}, {"O", "Open Project"}, {"W", "Close"},
        {"S", "Save"}, {"I", "Import"}, {"M", "Export Media"}, {"Z", "Undo"}, {"X", "Cut"},
        {"C", "Copy"}, {"V", "Paste"}, {"A", "Select All"}, {"F", "Find"},
        {"E", "Edit Original"}, {"U", "Make Subclip"}, {"R", "Speed/Duration"}, {"L", "Link"},
        {"G", "Group"}, {"K", "Add Edit"}, {"D", "Video Transition"}, {"T", "Trim Edit / Text"},
        {"B", "New Bin"}});
    p.shortcuts[setShiftCommand] = catalogLabels({{"W", "Close Project"}, {"S", "Save As"}, {"Z", "Redo"},
        {"A", "Deselect All"}, {"K", "Add Edit (All)"}, {"D", "Audio Transition"},
        {"E", "Enable Clip"}, {"G", "Ungroup"}, {"M", "Prev Marker"}});
    p.shortcuts[setOptionCommand] = catalogLabels({{"N", "New Project"}, {"S", "Save a Copy"},
        {"V", "Paste Attributes"}, {"K", "Kbd Shortcuts"}, {"A", "New Caption Trk"},
        {"C", "Add Caption"}, {"M", "Clear Markers"}, {"I", "Media Browser"}});
    p.shortcuts[setOptionShiftCommand] = catalogLabels({{"R", "Lock Guides"}});
    p.shortcuts[setOption] = catalogLabels({{"I", "Clear In"}, {"O", "Clear Out"}, {"X", "Clear In/Out"},
        {"M", "Clear Marker"}, {"BACKSPACE", "Ripple Delete"}, {",", "Slide Left"},
        {".", "Slide Right"}});
    p.shortcuts[setOptionShift] = catalogLabels({{"M", "To Media Encoder"}, {"1", "Wksp: All Panels"},
        {"2", "Wksp: Assembly"}, {"3", "Wksp: Audio"}, {"4", "Wksp: Captions"},
        {"5", "Wksp: Color"}, {"6", "Wksp: Editing"}, {"7", "Wksp: Effects"},
        {"8", "Wksp: Essential"}, {"9", "Wksp: Learning"}, {"0", "Reset Workspace"}});
    p.linuxIds = {QStringLiteral("adobe premiere pro.exe")};
    return p;
}

AppShortcutProfile makeNotion()
{
    AppShortcutProfile p;
    p.id = QStringLiteral("notion");
    p.displayName = QStringLiteral("Notion");
    p.bundleMatchers = {QStringLiteral("notion.id")};
    p.nameMatchers = {QStringLiteral("notion")};
    p.behavior = AppShortcutProfile::Behavior::typing;
    p.panelHex = QStringLiteral("#191919");
    p.keyHex = QStringLiteral("#2C2C2C");
    p.accentHex = QStringLiteral("#2383E2");
    p.shortcuts[setCommand] = catalogLabels({{"P", "Search"}, {"F", "Find in Page"}, {"N", "New Page"},
        {"T", "New Tab"}, {"L", "Copy Page URL"}, {"B", "Bold"}, {"I", "Italic"},
        {"U", "Underline"}, {"E", "Inline Code"}, {"K", "Link"}, {"D", "Duplicate"},
        {"A", "Select Block"}, {"Ø", "Back"}, {"Æ", "Forward"}, {"'", "Sidebar"},
        {"RETURN", "Modify Block"}, {"+", "Zoom In"}, {"-", "Zoom Out"}, {"0", "Actual Size"},
        {",", "Settings"}});
    p.shortcuts[setShiftCommand] = catalogLabels({{"N", "New Window"}, {"L", "Dark Mode"}, {"M", "Comment"},
        {"S", "Strikethrough"}, {"U", "Go Up a Level"}, {"H", "Last Used Color"},
        {"T", "Reopen Tab"}});
    p.shortcuts[setOptionCommand] = catalogLabels({{"0", "Text"}, {"1", "Heading 1"}, {"2", "Heading 2"},
        {"3", "Heading 3"}, {"4", "To-do List"}, {"5", "Bulleted List"}, {"6", "Numbered List"},
        {"7", "Toggle List"}, {"8", "Code Block"}, {"9", "Page"}, {"T", "Open/Close Toggles"}});
    // The desktop wrappers packaged for Linux (their desktop files and window classes).
    p.linuxIds = {QStringLiteral("notion-app"), QStringLiteral("notion-app-enhanced"),
        QStringLiteral("notion-snap")};
    return p;
}

} // namespace

const AppShortcutProfile &AppShortcutProfile::affinity()
{
    static const AppShortcutProfile p = makeAffinity();
    return p;
}

const AppShortcutProfile &AppShortcutProfile::photoshop()
{
    static const AppShortcutProfile p = makePhotoshop();
    return p;
}

const AppShortcutProfile &AppShortcutProfile::davinciResolve()
{
    static const AppShortcutProfile p = makeResolve();
    return p;
}

const AppShortcutProfile &AppShortcutProfile::premierePro()
{
    static const AppShortcutProfile p = makePremiere();
    return p;
}

const AppShortcutProfile &AppShortcutProfile::notion()
{
    static const AppShortcutProfile p = makeNotion();
    return p;
}

const QList<AppShortcutProfile> &AppShortcutProfile::all()
{
    static const QList<AppShortcutProfile> profiles {
        affinity(), photoshop(), davinciResolve(), premierePro(), notion()};
    return profiles;
}

std::optional<AppShortcutProfile> AppShortcutProfile::match(
    const std::optional<QString> &bundleId, const std::optional<QString> &name)
{
    const QString b = bundleId.value_or(QString()).toLower();
    const QString n = name.value_or(QString()).toLower();
    for (const AppShortcutProfile &p : all()) {
        for (const QString &m : p.bundleMatchers) {
            if (!m.isEmpty() && b.contains(m))
                return p;
        }
        for (const QString &m : p.nameMatchers) {
            if (!m.isEmpty() && n == m)
                return p;
        }
        if (!b.isEmpty() && p.linuxIds.contains(b))
            return p;
    }
    return std::nullopt;
}

std::optional<ToolFocusMode> AppShortcutProfile::toolFocusMode(
    const std::optional<QString> &modeId) const
{
    if (!modeId)
        return std::nullopt;
    for (const ToolFocusMode &m : toolFocusModes) {
        if (m.id == *modeId)
            return m;
    }
    return std::nullopt;
}

} // namespace fingora
