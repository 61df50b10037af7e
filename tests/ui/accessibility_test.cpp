// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <memory>

#include "tests/ui/shell_test_main.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr) {
        qFatal("%s has no accessible interface", qPrintable(object->objectName()));
    }
    return accessible;
}

// Every object a screen reader reaches by walking down from the window.
void CollectReachable(QAccessibleInterface* node, QList<QObject*>& reached) {
    reached.append(node->object());
    for (int index = 0; index < node->childCount(); ++index) {
        CollectReachable(node->child(index), reached);
    }
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TFormmain> window_;

    QWidget* Control(const QString& name) const {
        auto* control = window_->findChild<QWidget*>(name);
        if (control == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return control;
    }

private slots:
    void init() {
        window_ = std::make_unique<TFormmain>();
        Formmain = window_.get();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        Formmain = nullptr;
        window_.reset();
    }

    void announced_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("Editspectaclepower")
            << u"Editspectaclepower"_s << QAccessible::EditableText << u"Spectacle power"_s
            << u"Power of the spectacle lens in dioptres"_s;
        QTest::newRow("Editvd")
            << u"Editvd"_s << QAccessible::EditableText << u"Vertex distance in mm"_s
            << u"Distance from the back of the spectacle lens to the cornea, in millimetres"_s;
        QTest::newRow("MaskEditclpower")
            << u"MaskEditclpower"_s << QAccessible::EditableText << u"Contact lens power"_s
            << u"Power of the contact lens that corrects the same eye, in dioptres"_s;
        QTest::newRow("Buttoncalc") << u"Buttoncalc"_s << QAccessible::Button << u"Calculate CL power"_s
                                    << u"Computes the contact lens power"_s;
        QTest::newRow("BitBtnclose") << u"BitBtnclose"_s << QAccessible::Button << u"Close"_s
                                     << u"Closes the program"_s;
        QTest::newRow("Image2") << u"Image2"_s << QAccessible::Graphic << u"Spectacles"_s
                                << u"Decorative picture"_s;
        QTest::newRow("Image1") << u"Image1"_s << QAccessible::Graphic << u"Contact lens"_s
                                << u"Decorative picture"_s;
        QTest::newRow("Labelspectaclepower")
            << u"Labelspectaclepower"_s << QAccessible::StaticText << u"Spectacle power"_s << QString();
        QTest::newRow("Labelvd") << u"Labelvd"_s << QAccessible::StaticText << u"Vertex distance in mm"_s
                                 << QString();
        QTest::newRow("Labelclpower")
            << u"Labelclpower"_s << QAccessible::StaticText << u"Contact lens power"_s << QString();
    }
    void announced() {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* accessible = Accessible(Control(control));
        QCOMPARE(accessible->role(), role);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        QVERIFY(!accessible->state().invisible);
        // Descriptions are for screen readers only: no control shows a hint.
        QCOMPARE(Control(control)->toolTip(), QString());
    }

    void windowAnnouncedWithCaption() {
        QAccessibleInterface* accessible = Accessible(window_.get());
        QCOMPARE(accessible->role(), QAccessible::Window);
        QCOMPARE(accessible->text(QAccessible::Name), u"Calculate vertex distance correction"_s);
    }

    void everyControlReachableFromWindow() {
        QList<QObject*> reached;
        CollectReachable(Accessible(window_.get()), reached);
        for (QWidget* control : window_->Controls()) {
            QVERIFY2(reached.contains(control), qPrintable(control->objectName()));
        }
    }

    void labelNamesItsField_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::newRow("spectacle power") << u"Labelspectaclepower"_s << u"Editspectaclepower"_s;
        QTest::newRow("vertex distance") << u"Labelvd"_s << u"Editvd"_s;
        QTest::newRow("contact lens power") << u"Labelclpower"_s << u"MaskEditclpower"_s;
    }
    void labelNamesItsField() {
        QFETCH(QString, label);
        QFETCH(QString, field);
        auto* caption = qobject_cast<QLabel*>(Control(label));
        QCOMPARE(caption->buddy(), Control(field));
        const auto labelledBy = Accessible(Control(field))->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.first().first->object(), caption);
        const auto labels = Accessible(caption)->relations(QAccessible::Labelled);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), Control(field));
    }

    // Linking a label to its field must not turn a letter of the caption into
    // an underlined mnemonic or add a shortcut.
    void captionsUnchanged_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::newRow("spectacle power") << u"Labelspectaclepower"_s << u"Spectacle power"_s;
        QTest::newRow("vertex distance") << u"Labelvd"_s << u"Vertex distance in mm"_s;
        QTest::newRow("contact lens power") << u"Labelclpower"_s << u"Contact lens power"_s;
    }
    void captionsUnchanged() {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        auto* shown = qobject_cast<QLabel*>(Control(label));
        QCOMPARE(shown->text(), caption);
        // A label linked to no field, beside it on the same background.
        QLabel unlinked(caption, shown->parentWidget());
        unlinked.adjustSize();
        QCOMPARE(unlinked.size(), shown->size());
        QCOMPARE(shown->grab().toImage(), unlinked.grab().toImage());
    }
};

VERTEXCALC_SHELL_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
