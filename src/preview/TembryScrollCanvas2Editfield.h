#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <optional>

class tembryScrollCanvas2Zoom;

// The small entry field the zoom panel opens over its percentage ("zoom") or its page number
// ("choosepic"). Return or Enter hands the typed number to the panel; losing the focus cancels.
class TembryScrollCanvas2Editfield : public QLineEdit {
    Q_OBJECT
public:
    explicit TembryScrollCanvas2Editfield(QWidget* parent = nullptr);

    // What the typed number is: "zoom" or "choosepic".
    const QString& type() const { return m_type; }
    // The panel the typed number goes to, and what it is.
    void setTarget(tembryScrollCanvas2Zoom* panel, const QString& type)
    {
        m_sscz = panel;
        m_type = type;
    }

    void setString(const QString& text) { setText(text); }

    // The leading decimal number of a text ("." as the point, an exponent allowed); 0 when the
    // text begins with none; nothing when it is too large for a double.
    static std::optional<double> leadingNumber(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void enter();
    void close();

    QPointer<tembryScrollCanvas2Zoom> m_sscz;
    QString m_type;
};
