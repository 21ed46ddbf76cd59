// The holder list of every data form reads: in its open list the chosen
// holder stands out from its background as well as the others do, and the
// accents of capitals show whole.

#include "FormBench.h"

#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QtTest>

#include <cmath>

namespace {

double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of an entry's text with its background, as drawn: the
// background is the commonest colour of the entry, the text the colour that
// stands out from it the most. Only the left half of the entry is read,
// where its text starts, clear of the frame drawn around it.
double textContrast(const QImage& image, const QRect& entry) {
    QHash<QRgb, int> counts;
    const QRect inside = entry.adjusted(4, 4, -entry.width() / 2, -4) & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    double most = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        most = std::max(most, contrast(QColor(background), QColor(it.key())));
    return most;
}

// The first line from the top of the entry in which its text is drawn: a
// pixel that stands out from the entry's background. -1 when there is none.
int inkTop(const QImage& image, const QRect& entry) {
    const QRect inside = entry.adjusted(2, 0, -entry.width() / 2, 0) & image.rect();
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (contrast(QColor(background), QColor(image.pixel(x, y))) > 1.5)
                return y - entry.top();
    return -1;
}

// A new certificate's form of the type, shown over customers of these names;
// `holder` its holder list (null when the form has none).
void openHolderList(int tipo, std::initializer_list<const char*> names, QComboBox** holder) {
    for (const char* name : names)
        QVERIFY(Db::exec("INSERT INTO Clientes (titular) VALUES (?)", {QString::fromUtf8(name)}));
    TipoCertificado = tipo;
    Accion = AccionCrear;
    QWidget* form = WindowRegistry::open(tipo, WindowRegistry::Kind::DataForm);
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    *holder = form->findChild<QComboBox*>(QStringLiteral("cboTitular"));
}

} // namespace

class TestHolderList : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_bench.open()); }
    void cleanup() { m_bench.close(); }
    void chosenHolderReads_data();
    void chosenHolderReads();
    void accentedCapitalsWhole_data();
    void accentedCapitalsWhole();

private:
    FormBench m_bench;
};

void TestHolderList::chosenHolderReads_data() {
    QTest::addColumn<int>("tipo");
    for (const CertificateType* type : CertificateTypes::all())
        if (type->form)
            QTest::newRow(qPrintable(type->name)) << type->tipo;
}

void TestHolderList::accentedCapitalsWhole_data() {
    chosenHolderReads_data();
}

// In the open list the accent of "CÀMPING" rises above the capitals of
// "CAMPING", whole: the row has room above it.
void TestHolderList::accentedCapitalsWhole() {
    QFETCH(int, tipo);
    QComboBox* holder = nullptr;
    openHolderList(tipo, {"CAMPING LES DUNES", "CÀMPING LA PINEDA", "GARCÍA"}, &holder);
    if (QTest::currentTestFailed())
        return;
    if (!holder)
        QSKIP("this form has no holder list");
    const int plain = holder->findText(QStringLiteral("CAMPING LES DUNES"));
    const int accented = holder->findText(QStringLiteral("CÀMPING LA PINEDA"));
    QVERIFY(plain >= 0 && accented >= 0);
    holder->setCurrentIndex(holder->findText(QStringLiteral("GARCÍA")));
    holder->showPopup();
    QAbstractItemView* view = holder->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QImage drawn = view->grab().toImage();
    const QAbstractItemModel* model = view->model();
    const int plainTop = inkTop(drawn, view->visualRect(model->index(plain, 0)));
    const int accentTop = inkTop(drawn, view->visualRect(model->index(accented, 0)));
    holder->hidePopup();
    const QString tops = QStringLiteral("accent from line %1, capitals from %2 of a row of %3")
                             .arg(accentTop)
                             .arg(plainTop)
                             .arg(view->visualRect(model->index(accented, 0)).height());
    // Cut off at the top of its row, an accent is a dot on the line there.
    QVERIFY2(accentTop > 0, qPrintable(tops));
    QVERIFY2(accentTop + 2 <= plainTop, qPrintable(tops));
}

void TestHolderList::chosenHolderReads() {
    QFETCH(int, tipo);
    QComboBox* holder = nullptr;
    openHolderList(tipo, {"ANNA SALA I FONT", "JOSEP MARIA PUIGDOMÈNECH", "MARIA PI I SUNYER"},
                   &holder);
    if (QTest::currentTestFailed())
        return;
    if (!holder)
        QSKIP("this form has no holder list");
    QVERIFY(holder->count() >= 3);
    holder->setCurrentIndex(1);
    holder->showPopup();
    QAbstractItemView* view = holder->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QImage drawn = view->grab().toImage();
    const double chosen = textContrast(drawn, view->visualRect(view->currentIndex()));
    const double other = textContrast(drawn, view->visualRect(view->model()->index(0, 0)));
    holder->hidePopup();
    // The platform's own highlight gives about 3.6; white on the pale
    // yellow, 1.03.
    QVERIFY2(chosen >= 3, qPrintable(QString::number(chosen)));
    QVERIFY2(other >= 3, qPrintable(QString::number(other)));
}

QTEST_MAIN(TestHolderList)
#include "tst_holder_list.moc"
