// SPDX-License-Identifier: MIT
#pragma once

// A function that JavaScript calls by `name`, with C's calling convention.
#define EXPORT(name) extern "C" __attribute__((export_name(#name)))
