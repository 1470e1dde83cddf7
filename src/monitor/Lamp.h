#pragma once

// The picture a status lamp shows; None until the first state arrives.
enum class Lamp
{
    None,
    Red,
    Yellow,
    Green
};
