#pragma once
// Counts every allocation of the process (operator new is replaced in AllocationCounter.cpp).

long long AllocationCount();
