// The rows of the four shift-register variants: which register, previous
// copy, tap cells and direction each uses, and its label and CRC model.
#pragma once

#include "calculator.h"
#include "frames/window_models.h"

namespace vantrel {

struct VariantRow {
  Cells CalcState::*reg;
  Cells CalcState::*prev;
  bool forward;
  bool ccitt;  // tap cells 11 and 4; else 14 and 1 (CRC-16)
  ResultLabel label;
  WindowVariant model;
};

// Reflected polynomial 0xA001, least significant bit first.
inline constexpr VariantRow kReverseCrc16Variant{
    &CalcState::Crc16Reg,   &CalcState::Crc16Prev,      false, false,
    ResultLabel::CheckSum1, WindowVariant::ReverseCrc16};
// Reflected polynomial 0x8408, least significant bit first.
inline constexpr VariantRow kReverseCcittVariant{
    &CalcState::CcittReg,   &CalcState::CcittPrev,      false, true,
    ResultLabel::Checksum2, WindowVariant::ReverseCcitt};
// Polynomial 0x1021, most significant bit first.
inline constexpr VariantRow kForwardCcittVariant{
    &CalcState::CcittReg,   &CalcState::CcittPrev,      true, true,
    ResultLabel::Checksum3, WindowVariant::ForwardCcitt};
// Polynomial 0x8005, most significant bit first.
inline constexpr VariantRow kForwardCrc16Variant{
    &CalcState::Crc16Reg,   &CalcState::Crc16Prev,      true, false,
    ResultLabel::Checksum4, WindowVariant::ForwardCrc16};

}  // namespace vantrel
