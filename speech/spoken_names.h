// The Swedish words a screen reader says for the game's colours and pictures.
#pragma once

#include "pictures/picture_set.h"

#include <QString>

QString colourName(int colour); // "röd", "blå", …; "grå" for 0
QString pictureDescription(const PictureIdentity &picture); // "röd kula", "tomt hål", …
