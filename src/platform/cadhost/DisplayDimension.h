#pragma once
#include <QString>
#include <array>

namespace cadhost {

// The four texts a display dimension carries beside its value.
enum DimensionTextKind : int { DimTextPrefix = 1, DimTextSuffix = 2, DimTextCalloutAbove = 3, DimTextCalloutBelow = 4 };

// A dimension shown on a drawing view; its view keeps them in order and
// each leads to the next.
class DisplayDimension {
public:
    using Texts = std::array<QString, 4>;  // by kind 1..4

    explicit DisplayDimension(Texts texts) : m_texts(std::move(texts)) {}

    // The text of a kind; empty for another kind.
    QString GetText(int kind) const;
    bool SetText(int kind, const QString& text);
    // The next dimension of the view; nullptr after the last.
    DisplayDimension* GetNext5() const;

    // --- the stand-in's own
    const Texts& AllTexts() const { return m_texts; }
    void SetNext(DisplayDimension* next) { m_next = next; }

private:
    Texts m_texts;
    DisplayDimension* m_next = nullptr;
};

} // namespace cadhost
