// SPDX-License-Identifier: GPL-3.0-or-later
#include "dragscroll.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScroller>
#include <QScrollerProperties>

namespace corvina {

void enableDragScrolling(QAbstractScrollArea* area, DragBy by) {
    QScroller::grabGesture(area->viewport(), by == DragBy::FingerOnly ? QScroller::TouchGesture
                                                                      : QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(area->viewport());
    QScrollerProperties props = scroller->scrollerProperties();
    // A list that springs back past its ends looks broken on a desktop.
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(props);
    // Rows follow the finger pixel by pixel instead of jumping a row at a time.
    if (auto* view = qobject_cast<QAbstractItemView*>(area)) {
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
}

} // namespace corvina
