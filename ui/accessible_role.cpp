// SPDX-License-Identifier: MIT
#include "ui/accessible_role.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

QHash<QString, QAccessible::Role>& RolesByClass() {
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

// Asked for each class of the object from the most derived up.
QAccessibleInterface* WidgetWithRole(const QString& className, QObject* object) {
    const auto found = RolesByClass().constFind(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (found == RolesByClass().cend() || widget == nullptr) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, *found);
}

}  // namespace

void SetAccessibleRole(const QMetaObject& widgetClass, QAccessible::Role role) {
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(&WidgetWithRole), true);
    RolesByClass().insert(QString::fromLatin1(widgetClass.className()), role);
}
