#pragma once

#include "player/view/PictureLoader.h"

#include <QWidget>

// One page on a stage: a cover as the right half of an open spread, a back cover as the
// left half, or an inner page alone. A Flash movie shows as a card with its header facts;
// a picture that cannot be read as an empty page with a note.
class PageSceneView : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { RightOfSpine, LeftOfSpine, Alone };

    static constexpr int kMaxPictureSide = 2048;
    static constexpr double kDefaultCoverAspect = 350.0 / 525.0;
    static constexpr double kMovieAspect = 4.0 / 3.0;

    PageSceneView(const QString &path, Placement placement, QWidget *parent = nullptr);

    const LoadedPicture &content() const { return m_content; }
    // Where the page is drawn in a view of this size.
    QRectF pageRect(const QSizeF &view) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double pageAspect() const;

    QString m_path;
    Placement m_placement;
    LoadedPicture m_content;
};
