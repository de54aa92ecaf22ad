// What a filter needs of the slider that follows it on the page: the bitmap slider implements
// this, the model only keeps a pointer (not owned). User-interface thread only.
#pragma once

class CFilterSlider {
public:
  virtual ~CFilterSlider() = default;
  // Moves the thumb to the grid step of a frequency (frequency sliders), clamped, and repaints.
  virtual void SetFreq(int hz) = 0;
  // Moves the thumb to a value through the slider's own mapping and repaints at once.
  virtual void SetValue(int value) = 0;
};
