"""The verdict every benchmark script ends with: what missed its budget, or
that all was met, and the exit status that goes with it."""


def verdict(misses, missed="BUDGETS MISSED:", met="all budgets met"):
    """Prints the misses under `missed`, or `met`; returns the exit status,
    1 when anything missed."""
    if misses:
        print(missed)
        for miss in misses:
            print("  " + miss)
        return 1
    print(met)
    return 0
