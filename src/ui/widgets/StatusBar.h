#pragma once
#include <QFrame>
#include <QPixmap>
#include <QStatusBar>

#include <vector>

#include "app/KeyedStatusSink.h"
#include "app/StatusSink.h"

class QLabel;

// One panel of a StatusBar: a picture before a text, and a tool tip. Code
// without windows can be handed one panel as its readable status sink.
class StatusPanel : public QFrame, public ReadableStatusSink {
    Q_OBJECT
public:
    StatusPanel(QString sKey, QWidget* parent);

    QString Key() const { return m_sKey; }
    QString Text() const override;
    void SetText(const QString& sText) override;
    bool HasPicture() const;
    // The picture shown; null when none is.
    QPixmap Picture() const;
    void SetPicture(const QPixmap& picture);
    void ClearPicture();

private:
    QString m_sKey;
    QLabel* m_picture;
    QLabel* m_text;
};

// A status bar of panels found by key or by 1-based index; code without
// windows writes into it through the keyed status interface. In the simple
// mode one text runs over the whole bar and the panels are hidden; the
// simple text is kept in either mode and shown in the simple one. Its own
// tool tip shows wherever a panel has none.
class StatusBar : public QStatusBar, public KeyedStatusSink {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // A panel at the right of the others, width in twips; a width of 0
    // makes it take the room the others leave. A key already taken gives
    // nullptr.
    StatusPanel* AddPanel(const QString& sKey, double width = 0);
    // nullptr for an unknown key or an index outside 1 .. count.
    StatusPanel* Panel(const QString& sKey) const;
    StatusPanel* Panel(int index) const;
    int PanelCount() const { return int(m_panels.size()); }

    bool Simple() const { return m_bSimple; }
    void SetSimple(bool bSimple);
    QString SimpleText() const;
    void SetSimpleText(const QString& sText);
    // The simple text as the status sink code without windows reports into.
    ReadableStatusSink* SimpleTextSink() { return &m_simpleSink; }

    void SetPanelText(const QString& sKey, const QString& sText) override;
    void ClearPanelPicture(const QString& sKey) override;
    void Refresh() override;

private:
    class SimpleSink : public ReadableStatusSink {
    public:
        explicit SimpleSink(StatusBar* bar) : m_bar(bar) {}
        QString Text() const override { return m_bar->SimpleText(); }
        void SetText(const QString& sText) override { m_bar->SetSimpleText(sText); }

    private:
        StatusBar* m_bar;
    };

    std::vector<StatusPanel*> m_panels;
    SimpleSink m_simpleSink{this};
    QLabel* m_simpleText;
    bool m_bSimple = false;
};
