#pragma once

// Where the pictures of the film strips and button faces have their round face, as fractions of
// the image's width and height. The artwork is drawn around these points and the widgets place
// it by them, so both sides read them from here.
namespace fyrel::hw::assets
{
/** Knob and coal-ring strips: the centre of the knob's face and its radius. */
constexpr float stripCentreX = 0.5f;
constexpr float stripCentreY = 0.48524f;
constexpr float stripFaceRadius = 0.3301f;

/** Button faces: the centre of the cap and the radius of the whole button. */
constexpr float buttonCentreX = 0.5f;
constexpr float buttonCentreY = 0.52f;
constexpr float buttonFaceRadius = 0.4032258f;
} // namespace fyrel::hw::assets
