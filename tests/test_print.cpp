// SPDX-License-Identifier: GPL-3.0-or-later
// The Print menu: the three reports on the chosen printer or, without one, to a PDF file named by
// the organiser; failures reported; the submit form.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>
#include <tuple>

#include "platform/qt_fonts.h"
#include "platform/qt_page_printer.h"
#include "platform/qt_printer_setup.h"
#include "platform/services.h"
#include "pool/pool_files.h"
#include "shell/main_window.h"
#include "support/cli_run.h"
#include "support/french_language.h"
#include "support/main_window_fixture.h"
#include "support/pdf_text.h"
#include "support/scripted_dialogs.h"
#include "support/shots.h"
#include "support/temp_appdir.h"
#include "views/reports.h"
#include "views/submit_form.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Drives the print actions, the submit form and the page drawing, then reads back what came out: a
// PDF file, an image or the record of the dialogs. A window test builds a Fixture, queues the
// dialog answers, triggers a menu action by its object name and only afterwards looks at the
// record and the file. The answers have to be queued first because the dialogs come up while the
// action runs. For the layout check, the command line's text output is the reference: it and both
// PDF files are reduced to sorted lists of GridWord, which one comparison then sets side by side.
const QString kNoPrinter = QStringLiteral(
    "No printer is installed.\rThe report will be saved as a PDF file: choose the name of the "
    "file.");

// A word of a printed page: its page, line and column on the grid of the reports' type (from 0).
struct GridWord {
    int page;
    int line;
    int column;
    QString text;
    // Equality takes the text into account while the order below looks at the position alone. Two
    // words at one position would therefore sort as neighbours in no fixed order, but a wrong text
    // at the right position still fails the comparison.
    friend bool operator==(const GridWord&, const GridWord&) = default;
    friend bool operator<(const GridWord& a, const GridWord& b) {
        return std::tie(a.page, a.line, a.column) < std::tie(b.page, b.line, b.column);
    }
};

// The words of print --text's pages; runs of hyphens are the rules when rules is set.
QList<GridWord> TextGridWords(const QByteArray& text, bool rules) {
    QList<GridWord> words;
    // A form feed parts the pages. If the text ends in one, the split gives a last empty page,
    // which adds no words and so leaves the page numbers alone.
    const QList<QByteArray> pages = text.split('\f');
    for (int p = 0; p < pages.size(); ++p) {
        const QList<QByteArray> lines = pages[p].split('\n');
        for (int l = 0; l < lines.size(); ++l) {
            // Decoded before the scan so that c counts characters and not bytes: an accented
            // letter takes two bytes in UTF-8 but one column on the page.
            const QString line = QString::fromUtf8(lines[l]);
            for (int c = 0; c < line.size();) {
                if (line[c] == ' ') {
                    ++c;
                    continue;
                }
                // Only blanks end a word, and its column is where it begins. In "AB  CD" the first
                // word covers 0 to 2 and is kept at column 0; after the two blanks the second is
                // kept at column 4.
                int end = c;
                while (end < line.size() && line[end] != ' ') ++end;
                const QString word = line.mid(c, end - c);
                // A word is left out only if each of its characters is a hyphen, so "-60" stays. A
                // rule drawn as a line is no word to pdftotext, hence the reference must not hold
                // one either.
                if (!(rules && word.count('-') == word.size())) words.append({p, l, c, word});
                c = end;
            }
        }
    }
    // The loops already go by page, line and column, and no two words here share a position;
    // sorting puts the list under the same rule of order as the PDF's list.
    std::sort(words.begin(), words.end());
    return words;
}

// Gives what pdfinfo writes to standard output, waiting at most 30 seconds. If the tool cannot be
// started the string is empty, and the caller's search for the page size fails.
QString PdfInfo(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a PDF file's pages (poppler's pdftotext -bbox) on that grid: US Letter with
// half-inch margins, 7.2 points a column, 12 a line. A word off the grid goes to offGrid.
QList<GridWord> PdfGridWords(const QString& pdf, QStringList* offGrid) {
    // Without output from pdftotext the XML reader stops with an error on its first read, atEnd()
    // turns true and the list stays empty, which the comparison with the grid then rejects.
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(30000);
    QXmlStreamReader xml(p.readAllStandardOutput());
    QList<GridWord> words;
    // Raised at the start of each page element, so the first page becomes 0, the number
    // TextGridWords gives it.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QStringLiteral("page")) ++page;
        if (xml.name() != QStringLiteral("word")) continue;
        const double x = xml.attributes().value("xMin").toDouble() - 36;
        const double y = xml.attributes().value("yMin").toDouble() - 36;
        // Read after the attributes, because readElementText moves the reader on to the end tag,
        // where the position of the word is no longer at hand.
        const QString text = xml.readElementText();
        const int column = qRound(x / 7.2);
        const int line = qRound(y / 12);
        // The tolerance is a small part of a column, so it tells words set on the grid from words
        // that drifted. With x at 36.2 the nearest column is 5, at 36.0, and the 0.2 left over
        // puts the word in offGrid. It still goes into the list as well.
        if (std::abs(x - column * 7.2) > 0.05 || std::abs(y - line * 12) > 0.05)
            *offGrid << QStringLiteral("%1 at %2,%3").arg(text).arg(x).arg(y);
        words.append({page, line, column, text});
    }
    std::sort(words.begin(), words.end());
    return words;
}

// Starting point of the window tests: the main window with the sample pool already open. The file
// answer is queued before openPool asks for it, and the record is cleared afterwards, so that a
// test sees only the dialogs of its own printing.
struct Fixture : MainWindowFixture {
    Fixture() {
        dialogs.answerFile(dir.file("sample.dat"));
        window->openPool();
        dialogs.clear();
    }
};

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests. One whose name ends in _data is not a test itself:
    // it fills the table for the slot of the same name, which then runs once for each row.
    void formFontsHaveTheirStandIns_data();
    void formFontsHaveTheirStandIns();
    void reportsWithoutPrinterGoToPdf_data();
    void reportsWithoutPrinterGoToPdf();
    void pdfPagesAreTheTextGrid_data();
    void pdfPagesAreTheTextGrid();
    void cancelledSaveDialogPrintsNothing();
    void reportOnChosenPrinter();
    void failedPrintIsReported_data();
    void failedPrintIsReported();
    void playersReportRestoresTables();
    void submitFormWithoutPicksFile_data();
    void submitFormWithoutPicksFile();
    void submitFormShowsAndPrintsSheet();
    void reportPagesOnAnImage();
    void printSetupChoosesWithoutPrinting();
};

void PrintTest::formFontsHaveTheirStandIns_data() {
    // Names and types of the columns must agree with the QFETCH lines of the test, and each row
    // fills them in the order in which they are added here.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("resolved");
    QTest::addColumn<bool>("fixedPitch");
    // clang-format off
    QTest::newRow("Courier New") << "Courier New" << "Liberation Mono" << true;
    QTest::newRow("Arial") << "Arial" << "Liberation Sans" << false;
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans" << false;
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif" << false;
    // clang-format on
}

void PrintTest::formFontsHaveTheirStandIns() {
    QFETCH(QString, family);
    QFETCH(QString, resolved);
    QFETCH(bool, fixedPitch);
    MapFormFonts();
    MapFormFonts();  // a second call changes nothing
    // One substitute after two calls: repeating the mapping does not make the list grow.
    QCOMPARE(QFont::substitutes(family).size(), 1);
    // QFontInfo describes the font that was really found, not the one asked for, so the Liberation
    // fonts must be installed where the test runs.
    const QFontInfo info(QFont(family, 12));
    QCOMPARE(info.family(), resolved);
    QCOMPARE(info.fixedPitch(), fixedPitch);
}

void PrintTest::reportsWithoutPrinterGoToPdf_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("pages");
    // Looked for in text whose runs of blanks and line breaks have become single blanks. That is
    // why "POIRIER, KEN CHI" has one blank between name and team although the report sets them in
    // columns.
    QTest::addColumn<QStringList>("texts");
    // clang-format off
    QTest::newRow("clients stats") << "mnuipClients" << 3
                                   << QStringList{"DATE 12-14-1997 Players Standing 1", "Client's Name",
                                                  "SUE MACKENZIE", "POIRIER, KEN CHI"};
    QTest::newRow("clients only") << "mnuipClientsonly" << 1
                                  << QStringList{"POOL PLAYER'S STANDINGS AS OF 12-14-1997", "DAN O'NEIL 245 354 599 16"};
    QTest::newRow("players stats") << "mnuipplayersstats" << 1
                                   << QStringList{"HOCKEY PLAYER'S STANDINGS AS OF 12-14-1997",
                                                  "GALLANT, KIRK 27 35 40 62 1.55"};
    // clang-format on
}

void PrintTest::reportsWithoutPrinterGoToPdf() {
    QFETCH(QString, action);
    QFETCH(int, pages);
    QFETCH(QStringList, texts);
    Fixture f;
    const QString pdf = f.dir.file("report.pdf");
    // The Ok is for the message that no printer is installed, the file name for the save dialog
    // that follows it.
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerFile(pdf);
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // for the whole call.
    f.trigger(action.toLatin1().constData());
    QCOMPARE(f.dialogs.messages(), QStringList{kNoPrinter});
    QCOMPARE(f.dialogs.asked().back().kind, Asked::SaveFile);
    QCOMPARE(f.dialogs.asked().back().defaultText, QStringLiteral("PDF(*.pdf)|*.pdf"));
    QCOMPARE(f.dialogs.unexpected(), 0);
    QCOMPARE(PdfPages(pdf), pages);
    // With -raw pdftotext keeps the order in which the text was drawn; simplified() then folds the
    // padding, so a searched text may run over several columns or lines.
    const QString text = PdfText(pdf, {"-raw"}).simplified();
    for (const QString& t : texts)
        QVERIFY2(text.contains(t), qPrintable(t + " not in: " + text.left(400)));
    // Keeps the PDF for looking at when the variable names a folder. QFile::copy does not
    // overwrite, so a copy from an earlier run stays as it is.
    if (qEnvironmentVariableIsSet("RINKBOOK_SHOTS"))
        QFile::copy(pdf, qEnvironmentVariable("RINKBOOK_SHOTS") + "/" + action + ".pdf");
}

void PrintTest::pdfPagesAreTheTextGrid_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("report");  // of rinkbook-cli print
    QTest::addColumn<bool>("rules");      // the text's runs of hyphens are rules
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("french");      // the window in French, the tool with --lang fr
    QTest::addColumn<QString>("heading");  // a word of the headings, in the report's language
    // clang-format off
    QTest::newRow("clients stats") << "mnuipClients" << "clients" << true << 3 << false << "Client's";
    QTest::newRow("clients only") << "mnuipClientsonly" << "clients-only" << false << 1 << false << "Player's";
    QTest::newRow("players stats") << "mnuipplayersstats" << "players" << true << 1 << false << "Team";
    // French headings keep their words at the English ones' columns, over the numbers.
    QTest::newRow("clients stats, French") << "mnuipClients" << "clients" << true << 3 << true << "Équipe";
    QTest::newRow("clients only, French") << "mnuipClientsonly" << "clients-only" << false << 1 << true << "Participant";
    QTest::newRow("players stats, French") << "mnuipplayersstats" << "players" << true << 1 << true << "Équipe";
    // clang-format on
}

void PrintTest::pdfPagesAreTheTextGrid() {
    // The report's type has one pitch: every word of the window's PDF and of the command-line
    // tool's stands at its column and line of the text grid (ten characters and six lines an
    // inch inside half-inch margins), the blank-padded headings over their columns, and the two
    // files are the same pages.
    QFETCH(QString, action);
    QFETCH(QString, report);
    QFETCH(bool, rules);
    QFETCH(int, pages);
    QFETCH(bool, french);
    QFETCH(QString, heading);
    std::optional<FrenchLanguage> language;
    if (french) {
        language.emplace();
        QVERIFY(language->loaded());
    }
    const QStringList lang = french ? QStringList{"--lang", "fr"} : QStringList{};
    Fixture f;
    const QString pool = f.dir.file("sample.dat");
    const CliRun text =
        RunCliProgram(lang + QStringList{"print", pool, "--report", report, "--text"});
    QCOMPARE(text.status, 0);
    const QList<GridWord> grid = TextGridWords(text.out, rules);
    QVERIFY(grid.size() > 20);
    QCOMPARE(grid.back().page + 1, pages);
    QVERIFY2(
        std::any_of(grid.begin(), grid.end(), [&](const GridWord& w) { return w.text == heading; }),
        qPrintable(heading));

    const QString cliPdf = f.dir.file("cli.pdf");
    const CliRun pdf =
        RunCliProgram(lang + QStringList{"print", pool, "--report", report, "--pdf", cliPdf});
    QCOMPARE(pdf.status, 0);
    const QString windowPdf = f.dir.file("window.pdf");
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerFile(windowPdf);
    f.trigger(action.toLatin1().constData());
    QCOMPARE(f.dialogs.unexpected(), 0);

    for (const QString& file : {cliPdf, windowPdf}) {
        QCOMPARE(PdfPages(file), pages);
        QVERIFY(PdfInfo(file).contains("Page size:       612 x 792 pts (letter)"));
        QStringList offGrid;
        const QList<GridWord> words = PdfGridWords(file, &offGrid);
        QCOMPARE(offGrid, QStringList());
        QCOMPARE(words, grid);
    }
}

void PrintTest::cancelledSaveDialogPrintsNothing() {
    Fixture f;
    f.dialogs.answerMessage(MsgResult::Ok);
    // An empty name is how a cancelled save dialog answers.
    f.dialogs.answerFile(QString());
    f.trigger("mnuipClientsonly");
    QCOMPARE(f.dialogs.messages(), QStringList{kNoPrinter});  // no failure shown for a cancel
    QCOMPARE(QDir(f.dir.path()).entryList({"*.pdf"}), QStringList());
}

void PrintTest::reportOnChosenPrinter() {
    Fixture f;
    const QString out = f.dir.file("printer.pdf");
    f.services.printerInstalled = [] { return true; };
    // The chosen printer writes to a PDF file, so no real device is needed and the page can be
    // read back.
    f.printer.setOutputFormat(QPrinter::PdfFormat);
    f.printer.setOutputFileName(out);
    f.trigger("mnuipplayersstats");
    QVERIFY(f.dialogs.asked().empty());  // straight to the printer: no question, no message
    QVERIFY(PdfText(out).contains("HOCKEY PLAYER'S STANDINGS AS OF 12-14-1997"));
}

void PrintTest::failedPrintIsReported_data() {
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("printer") << true << "The report could not be printed.\rThe printer could not be started.";
    QTest::newRow("pdf file") << false
                              << "The report could not be printed.\rThe file /nonexistent/folder/report.pdf could "
                                 "not be written.\r";
    // clang-format on
}

void PrintTest::failedPrintIsReported() {
    QFETCH(bool, printer);
    QFETCH(QString, message);
    Fixture f;
    // Both rows aim at a file in a folder that does not exist. As a printer, the output cannot be
    // opened and printing does not start; without one, the same path comes from the save dialog,
    // which first needs the Ok for the message about the missing printer.
    if (printer) {
        f.services.printerInstalled = [] { return true; };
        f.printer.setOutputFormat(QPrinter::PdfFormat);
        f.printer.setOutputFileName("/nonexistent/folder/report.pdf");
    } else {
        f.dialogs.answerMessage(MsgResult::Ok);
        f.dialogs.answerFile("/nonexistent/folder/report.pdf");
    }
    // This answer is for the report of the failure, which comes last on both routes.
    f.dialogs.answerMessage(MsgResult::Ok);
    f.trigger("mnuipClients");
    const Asked& last = f.dialogs.asked().back();
    QCOMPARE(last.kind, Asked::Message);
    // Just the beginning is fixed by the table; what the message says after it is left open.
    QVERIFY2(last.text.startsWith(message), qPrintable(last.text));
    QCOMPARE(last.icon, MsgIcon::Exclamation);
    QVERIFY(!QFile::exists("/nonexistent/folder/report.pdf"));
}

void PrintTest::playersReportRestoresTables() {
    Fixture f;
    // Taken by value before printing, since the report works on the same pool object: its tables
    // must be equal to these copies afterwards, row by row.
    const std::vector<PickRow> before = f.app.pool.picks;
    const std::vector<ClientRow> clients = f.app.pool.clients;
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerFile(f.dir.file("players.pdf"));
    f.trigger("mnuipplayersstats");
    QCOMPARE(f.app.pool.picks, before);
    QCOMPARE(f.app.pool.clients, clients);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);  // the busy pointer is gone
}

void PrintTest::submitFormWithoutPicksFile_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("missing") << false << "The submit form cannot be made.\rFile: ";
    QTest::newRow("empty") << true << "The submit form cannot be made.\rThe picks file ";
    // clang-format on
}

void PrintTest::submitFormWithoutPicksFile() {
    QFETCH(bool, present);
    QFETCH(QString, message);
    Fixture f;
    // The missing row leaves it at this removal, while the empty row puts a file of no bytes in
    // its place, which has to lead to a different message.
    QFile::remove(f.dir.file("pickfile.pik"));
    if (present) f.dir.write("pickfile.pik", "");
    f.dialogs.answerMessage(MsgResult::Ok);
    f.trigger("mnuiprtfrm");  // would block in exec() if the form opened
    QCOMPARE(f.dialogs.messages().size(), 1);
    const QString shown = f.dialogs.messages().front();
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    QVERIFY(shown.contains(f.dir.file("pickfile.pik")));
}

void PrintTest::submitFormShowsAndPrintsSheet() {
    Fixture f;
    const QString pdf = f.dir.file("form.pdf");
    // A QVERIFY that fails inside the lambda returns from the lambda alone. This flag lets the
    // test itself notice that the form was never found.
    bool checked = false;
    // The action triggered below does not return while the form is open, so the checks are queued
    // beforehand and run from the form's own event loop. The captured variables outlive them
    // because the test is still inside that call.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<SubmitForm*>(QApplication::activeModalWidget());
        QVERIFY(form);
        checked = true;
        QCOMPARE(form->objectName(), QStringLiteral("frmsubmit"));
        QVERIFY(form->isModal());
        QCOMPARE(form->parentWidget(), f.window.get());
        QCOMPARE(form->findChild<QLabel*>("labtitle")->text(),
                 QStringLiteral("SAMPLE HOCKEY POOL - SUBMIT FORM"));
        QCOMPARE(form->findChildren<QCheckBox*>().size(), 98);
        QCOMPARE(form->findChild<QCheckBox*>("chkpick(0)")->text(),
                 QStringLiteral("DROUIN, PIERRE         VAN LW"));
        Shot(form, "submit_form");

        // A name Latin-1 cannot hold is refused before anything is printed.
        auto* name = form->findChild<QLineEdit*>("txtname");
        // U+0107 lies past U+00FF, where Latin-1 ends, while the two letters before it fit: a
        // single letter is enough for the refusal.
        name->setText(QStringLiteral("Zo\u0107"));
        f.dialogs.answerMessage(MsgResult::Ok);
        QTest::mouseClick(form->findChild<QPushButton*>("btnprint"), Qt::LeftButton);
        // Had printing gone on, the message about the missing printer would have been a second
        // one.
        QCOMPARE(f.dialogs.messages().size(), 1);
        QVERIFY(f.dialogs.messages().front().startsWith(
            "The name holds characters that cannot be printed."));

        name->setText("ANNE LAROCHE");
        // The box ticked here is the one that the sheet must show below as "[X] PLANTE, GARY VAN
        // LW".
        form->findChild<QCheckBox*>("chkpick(3)")->setChecked(true);
        f.dialogs.answerMessage(MsgResult::Ok);
        f.dialogs.answerFile(pdf);
        QTest::mouseClick(form->findChild<QPushButton*>("btnprint"), Qt::LeftButton);
        QVERIFY(form->isVisible());  // printing leaves the form open
        // Closing the form ends its event loop; only then does the trigger call return and the
        // reading of the PDF begin.
        QTest::mouseClick(form->findChild<QPushButton*>("btnclose"), Qt::LeftButton);
    });
    f.trigger("mnuiprtfrm");
    QVERIFY(checked);
    const QString text = PdfText(pdf, {"-raw"}).simplified();
    QVERIFY2(
        text.contains(
            "SAMPLE HOCKEY POOL - SUBMIT FORM Name: ANNE LAROCHE Mark one player in each box."),
        qPrintable(text.left(300)));
    // The two headings follow each other directly in drawing order, so boxes 13 and 14 are headed
    // together before their players are listed.
    QVERIFY(text.contains("BOX 13 BOX 14"));
    QVERIFY(text.contains("[X] PLANTE, GARY VAN LW"));
    QCOMPARE(PdfPages(pdf), 1);
    if (qEnvironmentVariableIsSet("RINKBOOK_SHOTS"))
        QFile::copy(pdf, qEnvironmentVariable("RINKBOOK_SHOTS") + "/form.pdf");
}

namespace {

// The limit is the middle of the grey range from 0 to 255, so the paler pixels at the smoothed
// edge of a letter count as paper.
bool Dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The rows with a dark pixel, and the first and last dark column of a band of rows.
struct Ink {
    // Both fields stay at -1 when the band has no dark pixel, and both are set by the first one
    // found.
    int firstX = -1;
    int lastX = -1;
};
Ink InkIn(const QImage& image, int top, int bottom) {
    Ink ink;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(image, x, y)) {
                // Rows are scanned one after another and a later one may begin further left. Dark
                // pixels at 5 to 9 in one row and 2 to 7 in the next give 2 and 9.
                if (ink.firstX < 0 || x < ink.firstX) ink.firstX = x;
                ink.lastX = std::max(ink.lastX, x);
            }
    return ink;
}

// The rows in which at least `length` pixels are dark: where a rule was drawn.
QList<int> RuleRows(const QImage& image, int top, int bottom, int length) {
    QList<int> rows;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        int dark = 0;
        // Counts the dark pixels of the whole row, whether or not they touch, so length has to be
        // larger than any row of text could reach.
        for (int x = 0; x < image.width(); ++x) dark += Dark(image, x, y) ? 1 : 0;
        if (dark >= length) rows << y;
    }
    return rows;
}

}  // namespace

// The clients' report of the sample pool drawn on images of a US Letter page at 96 dots an inch,
// one image a page (the page break keeps the page and starts a white one). Each page's heading
// lies on its first line from the left edge, the lines below it stay blank, and the rule of 11000
// twips lies at the top of the fourth line, from the left edge.
void PrintTest::reportPagesOnAnImage() {
    TempAppDir dir;
    const PoolState pool = OpenPoolFiles(dir.file("sample.dat"), QDate(1998, 3, 15));
    QImage image(816, 1056, QImage::Format_RGB32);
    // 96 divided by 0.0254 is 3779.5, rounded because the property is a whole number. It is set
    // before the printer and the metrics are made, as the size of a font in points turns into
    // pixels by it.
    image.setDotsPerMeterX(3780);  // 96 dots an inch
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    std::vector<QImage> pages;
    const QFont font(QStringLiteral("DejaVu Sans Mono"), 10);
    {
        // The braces end the printer before the last page is copied below. The function it is
        // given runs at a page break, so three pages call it twice.
        QtPagePrinter printer(
            image,
            [&](QPainter& painter) {
                // A deep copy, needed because the same image is painted white and drawn on again
                // for the next page.
                pages.push_back(image.copy());
                painter.fillRect(image.rect(), Qt::white);
                return true;
            },
            font);
        PrintClientsStats(pool, printer);
        QCOMPARE(printer.pagesSent(), 3);
    }
    pages.push_back(image.copy());  // the last page, as the document left it
    QCOMPARE(pages.size(), std::size_t(3));

    // Measured for the image, so that the sizes are pixels at its own resolution.
    const QFontMetricsF metrics(font, &image);
    const double line = metrics.lineSpacing();
    // Used for the width on all three pages: in a font of one pitch, another single digit as the
    // page number changes nothing.
    const QString heading = QStringLiteral("DATE 12-14-1997 Players Standing  1 ");
    const int headingWidth = qRound(metrics.horizontalAdvance(heading));
    // A twip is 1/1440 of an inch, so 11000 of them are 7.64 inches, or 733 pixels at 96 dots an
    // inch.
    const int ruleLength = qRound(11000 / 1440.0 * 96);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const QImage& page = pages[p];
        Shot(page, QStringLiteral("report-page-%1").arg(p + 1));
        const Ink top = InkIn(page, 0, qRound(line));
        QVERIFY2(top.firstX >= 0 && top.firstX <= 3, qPrintable(QString::number(top.firstX)));
        // The heading ends in a blank, so its last ink lies short of the full width; the lower
        // bound of three quarters catches a heading that was cut off.
        QVERIFY2(top.lastX > headingWidth * 3 / 4 && top.lastX <= headingWidth,
                 qPrintable(QString::number(top.lastX)));
        // One pixel is left out at each end for rounding. With lines of 16 pixels the band runs
        // from row 17 to row 46.
        const Ink blank = InkIn(page, qRound(line) + 1, qRound(3 * line) - 1);
        QCOMPARE(blank.firstX, -1);
        const QList<int> rules = RuleRows(page, qRound(line), qRound(4 * line), ruleLength - 2);
        QCOMPARE(rules.size(), 1);
        // With lines of 16 pixels the fourth begins at row 48, so a rule on row 47, 48 or 49
        // passes.
        QVERIFY2(qAbs(rules.front() - 3 * line) <= 1.0, qPrintable(QString::number(rules.front())));
        QVERIFY(Dark(page, 0, rules.front()));
        QVERIFY(Dark(page, ruleLength - 1, rules.front()));
        // A rule of 733 pixels from column 0 ends at 732, so column 735 must be paper again: the
        // rule may not be too long either.
        QVERIFY(!Dark(page, ruleLength + 2, rules.front()));
    }
}

void PrintTest::printSetupChoosesWithoutPrinting() {
    // Print Setup chooses the printer, the paper and the orientation; it is no print dialog: it
    // has no Print button and prints nothing.
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    PrinterSetupDialog dialog(printer, {QStringLiteral("Lab"), QStringLiteral("Office")});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Setup"));
    QVERIFY(!qobject_cast<QPrintDialog*>(&dialog));
    QStringList captions;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) captions << b->text();
    // Sorted so that the order in which the buttons were made does not matter.
    captions.sort();
    QCOMPARE(captions, (QStringList{"Cancel", "OK"}));
    auto* name = dialog.findChild<QComboBox*>(QStringLiteral("printerName"));
    auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("paperSize"));
    QCOMPARE(name->count(), 2);
    QCOMPARE(paper->currentText(), QPageSize::name(QPageSize::Letter));
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("portrait"))->isChecked());
    name->setCurrentIndex(1);
    // The entries carry the page size as a number, hence the cast. findData gives -1 for a size
    // that is not listed, which would leave nothing selected and fail the check of the choice.
    paper->setCurrentIndex(paper->findData(static_cast<int>(QPageSize::A4)));
    dialog.findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
    const PrinterChoice c = dialog.choice();
    QCOMPARE(c.printerName, QStringLiteral("Office"));
    QCOMPARE(c.paper, QPageSize::A4);
    QCOMPARE(c.orientation, QPageLayout::Landscape);
    // "Office" is merely a name given to the dialog, so an empty one is passed on and the paper
    // and orientation alone are compared.
    ApplyPrinterChoice(printer, {QString(), c.paper, c.orientation});
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    Shot(&dialog, QStringLiteral("printsetup"));

    // Without a printer the choice is the paper of the PDF files.
    PrinterSetupDialog none(printer, {});
    QVERIFY(!none.findChild<QComboBox*>(QStringLiteral("printerName"))->isEnabled());
    QCOMPARE(none.choice().printerName, QString());
    // A4 and landscape are what ApplyPrinterChoice put on the printer above: a new dialog starts
    // from the printer's present page layout.
    QCOMPARE(none.choice().paper, QPageSize::A4);
    QCOMPARE(none.choice().orientation, QPageLayout::Landscape);
}

// Widgets need the QApplication that this main function makes. The .moc file is included because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(PrintTest)
#include "test_print.moc"
