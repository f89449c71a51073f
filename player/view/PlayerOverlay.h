#pragma once

#include <QWidget>

class ToolbarButton;

// A layer over the whole player (contents, thumbnails, zoom): a dimmed backdrop, a title
// and a close button. Esc, the close button or a click on the backdrop closes it.
class PlayerOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 56;

    PlayerOverlay(const QString &title, int backdropAlpha, QWidget *parent);

    // Shows the overlay over its whole parent and gives it the keyboard.
    void open();
    void close();

signals:
    void closed();

protected:
    // Where the overlay's own content lies; clicks outside it close the overlay.
    virtual QRect contentRect() const { return rect(); }
    QRect headerRect() const;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintTitle(QPainter &painter, const QRect &header) const;

    ToolbarButton *closeButton() const { return m_close; }

private:
    QString m_title;
    int m_backdropAlpha;
    ToolbarButton *m_close = nullptr;
};
