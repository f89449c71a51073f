/*
 * Builds a plain window with a large "quib" title above a label that stands in for the welcome
 * movie by showing the movie's path as text.
 */
#include "authoring/app/PlaceholderWindow.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderWindow::PlaceholderWindow(QWidget *parent)
    : QWidget(parent)
    , m_movie(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Vornmaker"));
    resize(800, 600);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("quib"), this);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(28);
    title->setFont(font);
    layout->addWidget(title);
    m_movie->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_movie);
}

void PlaceholderWindow::showWelcomeMovie(const std::string &moviePath)
{
    m_movie->setText(QString::fromStdString(moviePath));
}
