#include "gui/pickers/SystemPalette.h"

#include "core/engine/CSSColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace plimo {

namespace {

struct RoleOf {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The Windows system color indexes that the CSS system names use, by the palette role that
// plays the same part on this desktop.
std::optional<RoleOf> PaletteRoleOf(int index) {
    using P = QPalette;
    switch (index) {
    case 0:
        return RoleOf{P::Active, P::Button}; // scroll bar
    case 1:
        return RoleOf{P::Active, P::Dark}; // desktop background
    case 2:
        return RoleOf{P::Active, P::Highlight}; // active caption
    case 3:
        return RoleOf{P::Inactive, P::Window}; // inactive caption
    case 4:
        return RoleOf{P::Active, P::Window}; // menu
    case 5:
        return RoleOf{P::Active, P::Base}; // window
    case 6:
        return RoleOf{P::Active, P::Dark}; // window frame
    case 7:
        return RoleOf{P::Active, P::WindowText}; // menu text
    case 8:
        return RoleOf{P::Active, P::Text}; // window text
    case 9:
        return RoleOf{P::Active, P::HighlightedText}; // caption text
    case 10:
        return RoleOf{P::Active, P::Mid}; // active border
    case 11:
        return RoleOf{P::Inactive, P::Midlight}; // inactive border
    case 12:
        return RoleOf{P::Active, P::Dark}; // application workspace
    case 13:
        return RoleOf{P::Active, P::Highlight};
    case 14:
        return RoleOf{P::Active, P::HighlightedText};
    case 15:
        return RoleOf{P::Active, P::Button}; // button face
    case 16:
        return RoleOf{P::Active, P::Dark}; // button shadow
    case 17:
        return RoleOf{P::Disabled, P::Text}; // gray text
    case 18:
        return RoleOf{P::Active, P::ButtonText};
    case 19:
        return RoleOf{P::Inactive, P::WindowText}; // inactive caption text
    case 20:
        return RoleOf{P::Active, P::Light}; // button highlight
    case 21:
        return RoleOf{P::Active, P::Shadow}; // 3D dark shadow
    case 22:
        return RoleOf{P::Active, P::Midlight}; // 3D light
    case 23:
        return RoleOf{P::Active, P::ToolTipText}; // info text
    case 24:
        return RoleOf{P::Active, P::ToolTipBase}; // info background
    default:
        return std::nullopt;
    }
}

} // namespace

void FollowDesktopPalette() {
    SetSystemColorSource([](int index) {
        const auto role = PaletteRoleOf(index);
        if (!role || !qGuiApp)
            return DefaultSystemColor(index);
        const QColor c = QGuiApplication::palette().color(role->group, role->role);
        return RGB(c.red(), c.green(), c.blue());
    });
}

} // namespace plimo
