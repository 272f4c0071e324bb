// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-translation: every text asked of the translator comes back wrapped in ⟦…⟧, so a text
// shown without the brackets is one that never went through tr(). TextsWithoutTranslation() finds
// them in a window, its menus and its tables.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>

namespace rinkbook::test {

class PseudoTranslator final : public QTranslator {
public:
    QString translate(const char*, const char* source, const char* = nullptr,
                      int n = -1) const override {
        if (!source || !*source) return {};
        QString text = QString::fromUtf8(source);
        if (n >= 0) text.replace(QStringLiteral("%n"), QString::number(n));
        return QStringLiteral("⟦") + text + QStringLiteral("⟧");
    }
    bool isEmpty() const override { return false; }
};

// What is left of a text once its translated parts are taken out: empty, or only marks, numbers
// and the `data` the window shows as given (a pool's name, a client's).
inline bool Untranslated(QString text, const QStringList& data) {
    text.remove(QLatin1Char('&'));
    static const QRegularExpression wrapped(QStringLiteral("⟦[^⟦⟧]*⟧"));
    // Innermost first: a translated text may hold another as its argument.
    for (qsizetype before = -1; before != text.size();) {
        before = text.size();
        text.remove(wrapped);
    }
    for (const QString& d : data) text.remove(d);
    for (const QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

// The visible texts of `root` (labels, buttons, boxes' titles, tabs, menus, table headings and
// placeholder texts) that were not translated.
inline QStringList TextsWithoutTranslation(QWidget* root, const QStringList& data = {}) {
    QStringList found;
    const auto check = [&](const QString& where, const QString& text) {
        if (Untranslated(text, data)) found << where + QStringLiteral(": ") + text;
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(root) && w != root && !qobject_cast<QMenu*>(w)) continue;
        const QString name = w->objectName();
        if (w->isWindow()) check(name + QStringLiteral(" title"), w->windowTitle());
        if (auto* l = qobject_cast<QLabel*>(w)) check(name, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check(name, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) check(name, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) check(name, e->placeholderText());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) check(name, t->tabText(i));
        if (auto* m = qobject_cast<QMenu*>(w)) {
            check(name, m->title());
            for (QAction* a : m->actions())
                if (!a->isSeparator()) check(a->objectName(), a->text());
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel* model = v->model();
            for (int c = 0; c < model->columnCount(); ++c)
                check(name + QStringLiteral(" heading"),
                      model->headerData(c, Qt::Horizontal).toString());
        }
    }
    return found;
}

}  // namespace rinkbook::test
