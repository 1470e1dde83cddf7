#pragma once

#include <QRect>

#include <array>

// Where the cell panel's seven blocks lie in its 320 x 320 picture: neighbours 0 to 5 around
// the serving cell, block 6, in the middle.
namespace CellPanelLayout {

inline constexpr int PictureSize = 320;
inline constexpr int Blocks = 7;
inline constexpr int ServingBlock = 6;
inline constexpr int BlockSize = 100;
inline constexpr QRect AutoPlate(8, 288, 64, 26);
inline constexpr QRect ClosePlate(286, 4, 28, 26);

inline QRect blockRect(int block)
{
    static constexpr std::array<QPoint, Blocks> corners{
        QPoint(110, 5), QPoint(215, 58), QPoint(215, 163), QPoint(110, 215),
        QPoint(5, 163), QPoint(5, 58),   QPoint(110, 110)};
    return QRect(corners.at(block), QSize(BlockSize, BlockSize));
}

} // namespace CellPanelLayout
