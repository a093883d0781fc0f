#pragma once

namespace plimo {

class Session;

// "Save as HTML Page" of the property theme menu: asks for a name in the property theme
// folder, renames the focused item of the property tree to it and writes the item's page
// there. False when nothing was written (no focused item, the dialog cancelled, or the
// write failed, which the user is told).
bool SaveAsHTMLPage(Session& session);

} // namespace plimo
