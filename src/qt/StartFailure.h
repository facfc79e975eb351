#pragma once

#include <QString>

namespace qingtan {

// Tells the user in a modal box why the program cannot start (before the application object exists) and returns
// when the box is closed.
void ShowStartFailure(const QString& text);

} // namespace qingtan
