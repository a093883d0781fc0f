#pragma once

#include "gui/common/TreeViewStyle.h"

#include <QImage>
#include <QPalette>
#include <QTreeView>
#include <QtTest>

// A tree view set up as the window sets its trees, on black text over white, so that the
// pixels of a rendering can be told apart.
inline void PrepareTreeView(QTreeView& view, const QSize& size) {
    view.setHeaderHidden(true);
    view.setUniformRowHeights(true);
    // The selection is the delegate's, not the branches'.
    view.setStyle(new plimo::TreeViewStyle(&view));
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    view.setPalette(palette);
    view.resize(size);
}

// The view's rows, all expanded, as drawn on the screen (null when it never showed).
inline QImage RenderTree(QTreeView& view) {
    view.expandAll();
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    return view.viewport()->grab().toImage();
}
