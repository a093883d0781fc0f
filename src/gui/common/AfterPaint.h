#pragma once

#include <QWidget>

#include <functional>

namespace plimo {

// Runs `then` once, as soon as the event loop is free after the widget's next paint (or at
// once, in the next turn of the loop, when it is not on the screen): work that can wait
// (filling side trees, timing a start) comes after what the user sees first.
void RunAfterNextPaint(QWidget* widget, std::function<void()> then);

} // namespace plimo
