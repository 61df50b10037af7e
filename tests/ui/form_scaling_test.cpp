// SPDX-License-Identifier: MIT
#include <QTest>

#include "ui/form_scaling.h"

class FormScalingTest : public QObject {
    Q_OBJECT

private slots:
    void mulDiv_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("result");
        QTest::newRow("font at 144 dpi, half rounds up") << 11 << 144 << 96 << 17;
        QTest::newRow("font at 120 dpi") << 11 << 120 << 96 << 14;
        QTest::newRow("result font points to pixels") << 10 << 96 << 72 << 13;
        QTest::newRow("below half rounds down") << 208 << 14 << 13 << 224;
        QTest::newRow("negative half rounds away from zero") << -3 << 1 << 2 << -2;
        QTest::newRow("no overflow in the product") << 2'000'000'000 << 3 << 4 << 1'500'000'000;
    }
    void mulDiv() {
        QFETCH(int, value);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, result);
        QCOMPARE(MulDiv(value, numerator, denominator), result);
    }

    void scaledRect_data() {
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QRect>("scaled");
        QTest::newRow("designed height") << 13 << QRect(320, 208, 97, 41) << QRect(320, 208, 97, 41);
        QTest::newRow("double") << 26 << QRect(128, 72, 57, 21) << QRect(256, 144, 114, 42);
        // Width and height come from the scaled edges, not from scaling them.
        QTest::newRow("edges rounded apart") << 14 << QRect(320, 208, 97, 41) << QRect(345, 224, 104, 44);
        QTest::newRow("smaller font") << 11 << QRect(168, 128, 137, 25) << QRect(142, 108, 116, 21);
        QTest::newRow("content area") << 16 << QRect(0, 0, 417, 249) << QRect(0, 0, 513, 306);
    }
    void scaledRect() {
        QFETCH(int, textHeight);
        QFETCH(QRect, designed);
        QFETCH(QRect, scaled);
        QCOMPARE(FormScale(textHeight).Apply(designed), scaled);
        QCOMPARE(FormScale(textHeight).IsIdentity(), textHeight == kDesignedTextHeight);
    }
};

QTEST_APPLESS_MAIN(FormScalingTest)
#include "form_scaling_test.moc"
