#pragma once

#include <QVariantAnimation>
#include <QWidget>

// The start screen of the page view: the product's name over an open book, and a hint to
// begin. Played, the book's top page turns over once.
class WelcomeSceneView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kIntroMs = 1400;

    WelcomeSceneView(const QString &title, const QString &subtitle, const QString &hint, QWidget *parent = nullptr);

    void play();
    void setLooping(bool looping) { m_looping = looping; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBook(QPainter &painter, const QRectF &area) const;

    QString m_title;
    QString m_subtitle;
    QString m_hint;
    double m_turn = 0.16; // how far the top page has turned, 0..1
    bool m_looping = false;
    QVariantAnimation m_intro;
};
