#pragma once
// The main window's menus and menu items named by a typed id, so that code
// naming an item that does not exist fails to compile. The menu table
// (menu_table.h) gives each id its row; the id's spelling here is the only
// place an item's name is written, and becomes the Qt object name.
#include <string_view>

namespace velkor::ui {

#define VELKOR_MENU_IDS(X) \
    X(MenuFile) \
    X(MenuFileNew) \
    X(MenuFileSkeleton) \
    X(MenuFileLoad) \
    X(MenuFileSave) \
    X(MenuFileSaveAs) \
    X(MenuFileClose) \
    X(MenuFileToClipboard) \
    X(MenuFileImage) \
    X(MenuFileExit) \
    X(MenuEdit) \
    X(MenuEditUndo) \
    X(MenuEditRedo) \
    X(MenuEditCut) \
    X(MenuEditCopy) \
    X(MenuEditPaste) \
    X(MenuEditOver) \
    X(Indentprogramlines1) \
    X(MenuEditUnindent) \
    X(MenuEditAutoformat) \
    X(MenuView) \
    X(MenuSmallCanvas) \
    X(MenuLargeCanvas) \
    X(MenuLayoutDisplay) \
    X(MenuLayoutEditor) \
    X(Menu10Point) \
    X(Menu9point) \
    X(MenuCourier) \
    X(MenuArial) \
    X(MenuUserFont) \
    X(MenuCanvasFills) \
    X(MenuZoomIn) \
    X(MenuZoomOut) \
    X(MenuZoomNormal) \
    X(MenuCompile) \
    X(MenuCompComp) \
    X(MenuCompRun) \
    X(MenuCompHalt) \
    X(MenuCompStep) \
    X(MenuCompStepOver) \
    X(MenuCompStepOut) \
    X(MenuCompContinue) \
    X(MenuCompStepBack) \
    X(MenuCompBreakpoint) \
    X(MenuCompSavepcode) \
    X(MenuCompShow) \
    X(MenuCompTrace) \
    X(MenuCompStackHeight) \
    X(MenuCompIntegerRef) \
    X(MenuCompReturnStack) \
    X(MenuCompHeapControlStack) \
    X(MenuCompProcRegister) \
    X(MenuOptions) \
    X(MenuOptAutoCompile) \
    X(MenuOptAutoRun) \
    X(MenuOptAutoFormat) \
    X(MenuOptAutoPCode) \
    X(MenuOptBlank) \
    X(MenuOptUpdate1) \
    X(MenuOptUpdate2) \
    X(MenuOptUpdate3) \
    X(MenuOptUpdate4) \
    X(MenuOptDialogInd) \
    X(MenuOptDialogLinked) \
    X(MenuOptDialogFlexible) \
    X(MenuLoadSettings) \
    X(MenuSaveSettings) \
    X(MenuHelp) \
    X(MenuHelpTurtle) \
    X(MenuHelpQuick) \
    X(MenuHelpEgprogs) \
    X(MenuHelpFactory) \
    X(MenuHelpExercises) \
    X(MenuHelpCoursework)

enum class MenuId {
#define VELKOR_MENU_ID_ENUM(name) name,
    VELKOR_MENU_IDS(VELKOR_MENU_ID_ENUM)
#undef VELKOR_MENU_ID_ENUM
};

constexpr int kMenuIdCount = 0
#define VELKOR_MENU_ID_ONE(name) +1
    VELKOR_MENU_IDS(VELKOR_MENU_ID_ONE)
#undef VELKOR_MENU_ID_ONE
    ;

// The item's object name, e.g. "MenuFileNew".
std::string_view MenuName(MenuId id);

}  // namespace velkor::ui
