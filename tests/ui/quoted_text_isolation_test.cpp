// SPDX-License-Identifier: MIT
#include <QTest>

#include "ui/quoted_text_isolation.h"

using namespace Qt::StringLiterals;

class QuotedTextIsolationTest : public QObject {
    Q_OBJECT

private slots:
    // U+2068 is FIRST STRONG ISOLATE, U+2069 POP DIRECTIONAL ISOLATE.
    void isolatesExactlyTheQuotedText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << u"'-6.50' is not a valid floating point value"_s
                                << u"'\u2068-6.50\u2069' is not a valid floating point value"_s;
        QTest::newRow("field named first")
            << u"Sphere: 'x' is not a valid floating point value"_s
            << u"Sphere: '\u2068x\u2069' is not a valid floating point value"_s;
        QTest::newRow("quote last") << u"--cyl must be above 0, not 'abc'"_s
                                    << u"--cyl must be above 0, not '\u2068abc\u2069'"_s;
        QTest::newRow("quotes in the user's text") << u"''a'b'' x"_s << u"'\u2068'a'b'\u2069' x"_s;
        QTest::newRow("empty user text") << u"'' x"_s << u"'\u2068\u2069' x"_s;
        QTest::newRow("right-to-left override") << u"'1\u202E2' x"_s << u"'\u20681\u202E2\u2069' x"_s;
        QTest::newRow("isolates of the user's own kept")
            << u"'\u2067a\u2069' x"_s << u"'\u2068\u2067a\u2069\u2069' x"_s;
        // A pop matches the nearest isolate still open (UAX #9, BD9): one of the
        // user's in excess would end ours, one the user left open would take our pop.
        QTest::newRow("pop in excess matched")
            << u"'a\u2069\u202Eb' x"_s << u"'\u2068\u2068a\u2069\u202Eb\u2069' x"_s;
        QTest::newRow("isolate left open closed") << u"'\u2067a' x"_s << u"'\u2068\u2067a\u2069\u2069' x"_s;
        // Every isolate ends with its paragraph (UAX #9, X8).
        QTest::newRow("paragraph break")
            << u"'a\n\u202Eb\u2029c' x"_s << u"'\u2068a\u2069\n\u2068\u202Eb\u2069\u2029\u2068c\u2069' x"_s;
        QTest::newRow("nothing quoted") << u"Floating point overflow"_s << u"Floating point overflow"_s;
        QTest::newRow("a lone quote") << u"'\u202E x"_s << u"'\u202E x"_s;
    }
    void isolatesExactlyTheQuotedText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(WithQuotedTextIsolated(message), shown);
    }
};

QTEST_APPLESS_MAIN(QuotedTextIsolationTest)
#include "quoted_text_isolation_test.moc"
