/*
 * Gives a field the main-entry yellow as its Base colour while enabled; the Disabled palette group
 * stays unchanged.
 */
#include "util/widgets/MainEntry.h"

#include <QPalette>
#include <QWidget>

namespace util {

void MainEntry::mark(QWidget* field) {
    QPalette palette = field->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, colour());
    }
    field->setPalette(palette);
}

}  // namespace util
