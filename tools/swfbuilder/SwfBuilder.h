#pragma once

// The SWF builder: authors small SWF movies for tests, benchmarks and tools.
//
//     swfbuilder::MovieBuilder movie;
//     movie.frameSize(200, 100).backgroundColor({ 255, 255, 255 });
//     movie.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 50, 50, { 255, 0, 0 }));
//     movie.place(1, 1, swfbuilder::Placement::at(10, 10)).showFrame();
//     std::vector<uint8_t> bytes = movie.build();

#include "tools/swfbuilder/ActionBuilder.h"
#include "tools/swfbuilder/AudioEncoding.h"
#include "tools/swfbuilder/BitmapBuilder.h"
#include "tools/swfbuilder/ButtonBuilder.h"
#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/EditTextBuilder.h"
#include "tools/swfbuilder/FontBuilder.h"
#include "tools/swfbuilder/MovieBuilder.h"
#include "tools/swfbuilder/ShapeBuilder.h"
#include "tools/swfbuilder/SoundBuilder.h"
#include "tools/swfbuilder/TagWriter.h"
#include "tools/swfbuilder/TextBuilder.h"
#include "tools/swfbuilder/TimelineBuilder.h"
#include "tools/swfbuilder/VideoBuilder.h"
