// The band sliders of a page as the model's filters hold them, so a page can take them back from
// every band before they show other bands or go. User-interface thread only.
#pragma once

#include "controls/BitmapSlider.h"
#include "model/KTVEQ.h"

#include <cstddef>
#include <vector>

template <size_t N>
std::vector<const CFilterSlider*> SliderList(const CBitmapSlider (&sliders)[N]) {
  std::vector<const CFilterSlider*> list;
  for (const CBitmapSlider& slider : sliders) list.push_back(&slider);
  return list;
}

// Clears the slider of every band of the channel that shows one of the page's sliders.
template <class Channel, size_t N>
void DetachBandSliders(Channel* channel, const CBitmapSlider (&sliders)[N]) {
  if (channel) channel->GetEq().DetachSliders(SliderList(sliders));
}
