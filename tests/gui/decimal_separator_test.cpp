#include "decimal_separator.h"

#include <QLocale>
#include <QtTest>

class DecimalSeparatorTest : public QObject {
    Q_OBJECT

private slots:
    void takesTheLocalesSeparatorWhenItIsOneByte_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<char>("expected");
        QTest::newRow("Polish writes a comma") << QLocale(QLocale::Polish, QLocale::Poland) << ',';
        QTest::newRow("English writes a point")
            << QLocale(QLocale::English, QLocale::UnitedStates) << '.';
        QTest::newRow("German writes a comma") << QLocale(QLocale::German, QLocale::Germany) << ',';
        // U+066B takes two bytes in UTF-8: the point stands in for it.
        QTest::newRow("Arabic separator is longer than one byte")
            << QLocale(QLocale::Arabic, QLocale::Egypt) << '.';
    }

    void takesTheLocalesSeparatorWhenItIsOneByte()
    {
        QFETCH(QLocale, locale);
        QFETCH(char, expected);
        if (expected == '.' && locale.language() == QLocale::Arabic)
            QVERIFY(locale.decimalPoint().toUtf8().size() > 1); // the row tests what it says
        QCOMPARE(DecimalSeparatorOf(locale), expected);
    }
};

QTEST_GUILESS_MAIN(DecimalSeparatorTest)
#include "decimal_separator_test.moc"
