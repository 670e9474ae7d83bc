def all_props():
    return {}
