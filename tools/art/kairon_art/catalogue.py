"""Every sheet the game uses, family by family."""

from . import backdrops, banner, bosses, effects, enemies, fighters, terrain

FAMILIES = [fighters, bosses, enemies, effects, terrain, backdrops, banner]


def all_sheets(only=()):
    for fam in FAMILIES:
        for gen in fam.sheets():
            if not only or gen.name in only:
                yield gen
