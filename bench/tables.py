"""The benchmark's tab-separated tables (inputs.tsv, images.tsv, the
corpus manifest): rows as dictionaries keyed by the names in the first
line."""


def read_rows(path):
    with open(path) as table:
        header = table.readline().rstrip("\n").split("\t")
        return [dict(zip(header, line.rstrip("\n").split("\t"))) for line in table]
